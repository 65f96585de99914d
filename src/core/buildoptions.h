#pragma once
// The build options handed to the options store at start-up. Absent options (std::nullopt)
// take the store's defaults; the values of this build are in thisBuild().
#include <optional>
#include <string>
#include <vector>

#ifndef PAWLETTE_PLATFORM
#define PAWLETTE_PLATFORM "OEM"
#endif
#ifndef PAWLETTE_ADS
#define PAWLETTE_ADS 0
#endif

namespace pawlette {

struct BuildOptions {
  std::optional<std::vector<std::string>> availableLanguages;
  std::optional<std::string> platform;
  bool debugMode = false;
  bool editingMode = false;
  bool analyticsEnabled = false;
  bool cameraEnabled = false;
  bool disableAds = false;
  bool backButtonExits = false;

  // This build: eight languages, the OEM platform, ads disabled, release mode. The platform
  // and ads are build switches (PAWLETTE_PLATFORM, PAWLETTE_ADS), "OEM" and off by default.
  static BuildOptions thisBuild() {
    BuildOptions o;
    o.availableLanguages = std::vector<std::string>{"en", "es", "la", "de", "fr", "it", "pt", "ru"};
    o.platform = PAWLETTE_PLATFORM;
    o.disableAds = !PAWLETTE_ADS;
    return o;
  }
};

}  // namespace pawlette
