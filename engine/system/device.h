#pragma once
// The device as the app sees it: its shape in content units, platform and locale, its
// identifier, and the few system services the app asks for (idle timer, status bar, URLs).
#include <functional>
#include <string>
#include <string_view>

namespace engine::system {

// The landscape content area for a device of the given pixel size (either orientation) and
// how much of it the screen shows. With r = long side / short side: the content is 1280
// wide below r 1.7, else ceil(750 r); 750 high above r 1.7, else ceil(1280 / r); letterbox.
struct ContentArea {
  int width = 0, height = 0;          // content units
  double visibleWidth = 0, visibleHeight = 0;  // the whole screen in content units
  double scale = 1;                   // device pixels per content unit
  double originX() const { return (width - visibleWidth) / 2; }  // screen's left edge, <= 0
  double originY() const { return (height - visibleHeight) / 2; }
};
ContentArea contentAreaFor(int pixelWidth, int pixelHeight);

struct DeviceLocale {
  std::string language;  // "en"
  std::string country;   // "US"
};
// From the user's environment (LC_ALL, LC_MESSAGES, LANG); "en", "US" when unset or "C".
DeviceLocale deviceLocale();

// "linux" on the desktop.
std::string platformName();
// The desktop build stands in for the device, as the platform's simulator does: screens that
// show a stand-in for hardware it lacks (the tilt maze's disc for the accelerometer) ask this.
bool runsInSimulator();
// The machine's identifier (/etc/machine-id), empty when unknown.
std::string deviceIdentifier();

void setIdleTimer(bool enabled);
bool idleTimerEnabled();
void setStatusBarHidden(bool hidden);
bool statusBarHidden();

// Opens an http, https or mailto address with the desktop's opener, without a shell.
// Anything else is refused with a log line. Tests can replace the opener.
bool openURL(std::string_view url);
void setUrlOpener(std::function<bool(const std::string&)> opener);

}  // namespace engine::system
