#include "launch.h"

#include <cstdlib>
#include <sstream>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "scenes/scenes.h"
#include "engine/system/device.h"

namespace fs = std::filesystem;

namespace pawlette {
namespace {

bool parseSize(const std::string& text, engine::ScreenSize& out) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  try {
    size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    const int h = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1 || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    out = {w, h};
    return true;
  } catch (...) {
    return false;
  }
}

bool parseCount(const std::string& text, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
  out = std::stoull(text);
  return true;
}

}  // namespace

std::string usage() {
  return "usage: pawlette [--screen WxH] [--resources DIR] [--documents DIR] [--headless] [--frames N] "
         "[--screenshot FILE] [--seed N] [--debug [--console]]";
}

std::optional<LaunchOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, o.screen)) return error = "--screen takes WIDTHxHEIGHT in pixels, not " + v, std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!parseCount(v, o.frames)) return error = "--frames takes a whole number, not " + v, std::nullopt;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return std::nullopt;
      if (!parseCount(v, seed) || seed > 0xFFFFFFFFull) return error = "--seed takes a whole number, not " + v, std::nullopt;
      o.seed = static_cast<uint32_t>(seed);
    } else if (a == "--resources") {
      if (!value(v)) return std::nullopt;
      o.resources = v;
    } else if (a == "--documents") {
      if (!value(v)) return std::nullopt;
      o.documents = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Only closing the window ends a run without a frame count, and a headless run has none.
  if (o.headless && o.frames == 0) return error = "--headless needs --frames N above 0", std::nullopt;
  // The console turns outside lines into app events: only a developer's debug run has it.
  if (o.console && !o.debug) return error = "--console needs --debug", std::nullopt;
  return o;
}

bool prepareFolders(const fs::path& resources, const fs::path& documents, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(resources / "resource", ec)) {
    error = "no resource pack in " + resources.string() + " (it has no resource folder)";
    return false;
  }
  fs::create_directories(documents, ec);
  if (ec || !fs::is_directory(documents, ec)) {
    error = "cannot make the documents folder " + documents.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

fs::path defaultResources(const fs::path& executable) {
  std::error_code ec;
  const fs::path beside = executable.parent_path() / "data";
  if (fs::is_directory(beside / "resource", ec)) return beside;
  return PAWLETTE_SOURCE_DATA_DIR;
}

fs::path defaultDocuments() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pawlette";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pawlette";
  return fs::temp_directory_path() / "pawlette";
}

std::string developerDeviceId() { return PAWLETTE_DEVELOPER_DEVICE_ID; }

void startApp(const BuildOptions& build, std::optional<uint32_t> seed) {
  registerAppScenes();
  coreInit({seed});
  appInit(build);
  gSoundInstructions.clear();
  const std::string developer = developerDeviceId();
  const bool developerDevice = !developer.empty() && engine::system::deviceIdentifier() == developer;
  gotoScene(developerDevice ? "scenes.mainmenu" : "scenes.qbmsplash", SceneParams{}, 300);
}

}  // namespace pawlette
