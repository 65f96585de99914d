#pragma once
// The application settings the engine reads before any app code runs, and the app's
// metadata (informational: nothing in the app reads it).
#include <map>
#include <string>

#include "engine/runtime/runtime.h"

namespace pawlette {

struct ApplicationSettings {
  int contentWidth = 0, contentHeight = 0;
  std::string scale = "letterbox";
  int fps = 30;
  std::map<std::string, std::string> metadata;
};

// The settings for a device of the given pixel size.
ApplicationSettings applicationSettings(engine::ScreenSize screen);

}  // namespace pawlette
