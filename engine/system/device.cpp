/*
 * Answers the app's questions about the machine: the content area is worked out from a pixel size,
 * and the locale and identifier are read afresh on each call. The idle timer flag, the status bar
 * flag and the URL opener are plain globals, changed without a lock. An address passes a scheme
 * check in openURL before it reaches the replaceable opener or, when none is set, desktopOpen.
 */
#include "engine/system/device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/system/log.h"

extern char** environ;

namespace engine::system {
namespace {

bool gIdleTimer = true;
bool gStatusBarHidden = false;
std::function<bool(const std::string&)> gOpener;

// The small subtraction stops a rounding error from costing a whole unit: 1000.0000000001 gives
// 1000, while 1000.3 still gives 1001.
int ceilInt(double v) { return static_cast<int>(std::ceil(v - 1e-9)); }

// True means only that the process was started; whether the address really opened is not known
// here. The URL travels as one argument, so its characters get no shell meaning.
bool desktopOpen(const std::string& url) {
  pid_t pid = 0;
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reaped off the frame: xdg-open hands the URL on and returns soon, but not at once, and a
  // child nobody waits for would stay behind as a zombie for the rest of the run.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

// For example 1920 x 1080 has r = 1.778, so the content is 1334 x 750, the scale is min(1.4393,
// 1.44) = 1.4393, and the screen shows 1334 x about 750.4 units.
ContentArea contentAreaFor(int pixelWidth, int pixelHeight) {
  // Both sides are at least 1, so a zero size cannot divide by zero.
  const int longSide = std::max(std::max(pixelWidth, pixelHeight), 1);
  const int shortSide = std::max(std::min(pixelWidth, pixelHeight), 1);
  const double r = static_cast<double>(longSide) / shortSide;
  ContentArea a;
  // Portrait terms first; the app runs in landscape, so the sides swap.
  const int portraitWidth = r > 1.7 ? 750 : ceilInt(1280.0 / r);
  // At exactly 1.7 both sides take their computed form: 1275 here and 753 above.
  const int portraitHeight = r < 1.7 ? 1280 : ceilInt(750.0 * r);
  a.width = portraitHeight;
  a.height = portraitWidth;
  // The smaller ratio lets the whole content fit, so any spare room shows up as a visible size
  // larger than the content.
  a.scale = std::min(static_cast<double>(longSide) / a.width, static_cast<double>(shortSide) / a.height);
  a.visibleWidth = longSide / a.scale;
  a.visibleHeight = shortSide / a.scale;
  return a;
}

DeviceLocale deviceLocale() {
  std::string value;
  // The first variable that is set and not empty wins, so an empty LC_ALL falls through to the
  // next.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      value = v;
      break;
    }
  }
  DeviceLocale out{"en", "US"};
  if (value.empty() || value == "C" || value == "POSIX") return out;
  // language[_COUNTRY][.codeset][@modifier]
  const auto cut = value.find_first_of(".@");
  if (cut != std::string::npos) value.resize(cut);
  const auto sep = value.find_first_of("_-");
  std::string lang = value.substr(0, sep);
  std::string country = sep == std::string::npos ? "" : value.substr(sep + 1);
  // The characters go through unsigned char because the ctype functions are undefined for negative
  // values.
  auto letters = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
  };
  // An unusable language gives up the whole value for "en", "US"; an unusable country is only left
  // blank. "pt_BR.UTF-8" gives "pt", "BR", and "es_419" gives "es" with no country.
  if (!letters(lang)) return out;
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
  out.language = lang;
  out.country = letters(country) ? country : "";
  return out;
}

std::string platformName() { return "linux"; }

bool runsInSimulator() { return true; }

std::string deviceIdentifier() {
  std::ifstream in("/etc/machine-id");
  std::string id;
  std::getline(in, id);
  return id;
}

void setIdleTimer(bool enabled) {
  gIdleTimer = enabled;
  // Without SDL's video subsystem only the flag changes.
  if (SDL_WasInit(SDL_INIT_VIDEO)) enabled ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}
bool idleTimerEnabled() { return gIdleTimer; }

void setStatusBarHidden(bool hidden) { gStatusBarHidden = hidden; }
bool statusBarHidden() { return gStatusBarHidden; }

bool openURL(std::string_view url) {
  const std::string u(url);
  std::string scheme;
  // An address without a colon leaves the scheme empty and is refused. Only this copy is
  // lowercased, so "HTTPS:" passes and the opener gets the address as written.
  if (auto colon = u.find(':'); colon != std::string::npos) scheme = u.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    log::write("[SYSTEM] - Refused to open an address that is not http, https or mailto");
    return false;
  }
  return gOpener ? gOpener(u) : desktopOpen(u);
}

void setUrlOpener(std::function<bool(const std::string&)> opener) { gOpener = std::move(opener); }

}  // namespace engine::system
