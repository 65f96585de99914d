#pragma once
// Builds every global service of the app, once, in a fixed order: later services read
// earlier ones (the localisation reads the options store's language, the sound manager its
// voice switch), and release mode silences logging only after the services have reported.
#include <map>
#include <memory>
#include <string>

#include "core/buildoptions.h"
#include "engine/display/display.h"

namespace pawlette {

// The app's bundle identifier, which the promotion lists recognise the app by.
inline std::string gAppBundleId;

// Half of the content width beyond the 1332-unit design canvas (0 when none): the width of
// each black side bar on wide screens.
inline double gWideScreenCorrection = 0;

// The black side bars over the content beyond the design canvas on wide screens (left,
// right); never made when gWideScreenCorrection is 0.
inline std::shared_ptr<engine::RectShape> gRect1, gRect2;

// Which instruction voices have played this run (keys "mainmenu", "inventory"); emptied
// again by a language change.
inline std::map<std::string, bool> gSoundInstructions;

void appInit(const BuildOptions& options);

class Config;
class AdsManagerInterface;
// The full ad manager is built only on a store platform with ads on; every other build gets
// the null one and no network client.
bool usesFullAdsManager(const Config& config);
// The full ad manager with the desktop's services (the cross promotion alone can run) and the
// app's HTTP client, which it makes.
std::unique_ptr<AdsManagerInterface> makeFullAdsManager();

// Ends every global service, last made first. The program calls it before its runtime goes;
// tests call it between runs.
void appShutdown();

// Half of what the content width exceeds the design canvas by; 0 when it does not.
double wideScreenCorrectionFor(int contentWidth);

}  // namespace pawlette
