#include "scenes/scenes.h"

#include "scenes/inventory.h"

namespace pawlette {

void registerAppScenes() { registerInventoryScene(); }

}  // namespace pawlette
