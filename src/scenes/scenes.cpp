#include "scenes/scenes.h"

#include "scenes/inventory.h"
#include "scenes/licensesplash.h"
#include "scenes/qbmsplash.h"

namespace pawlette {

void registerAppScenes() {
  registerInventoryScene();
  registerQbmSplashScene();
  registerLicenseSplashScene();
}

}  // namespace pawlette
