/*
 * Sizes the content area from the device's pixels through the engine's contentAreaFor and attaches
 * fixed metadata; scale and fps keep the defaults of the struct, "letterbox" and 30.
 */
#include "config.h"

#include "engine/system/device.h"

namespace pawlette {

ApplicationSettings applicationSettings(engine::ScreenSize screen) {
  ApplicationSettings s;
  const auto area = engine::system::contentAreaFor(screen.width, screen.height);
  s.contentWidth = area.width;
  s.contentHeight = area.height;
  s.metadata = {{"appName", "Pawlette"},
                {"appVersion", "1.1"},
                {"appPackageId", "com.quillbeam.pawlette.oem"},
                {"mode", "release"},
                {"build", "n1221301"},
                {"engineBuild", "2020.3567"}};
  return s;
}

}  // namespace pawlette
