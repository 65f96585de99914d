/*
 * Carries the program from its command line to an exit status. runProgram drives the rest in a
 * fixed order: parse the arguments, let the build's hook refuse them, fill in the runtime options,
 * check the folders and the display, create the runtime, start the app, run the frames, take the
 * screenshot and shut down. The checks return false or nothing and leave a line in a shared error
 * string, which runProgram prints with the program's name in front. Nothing touches the engine's
 * runtime before those checks have passed.
 */
#include "launch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "engine/render/renderer.h"
#include "engine/system/device.h"
#include "scenes/scenes.h"

namespace fs = std::filesystem;

namespace pawlette {
namespace {

// Each side of the x must be a number to its last character, which the used counts verify: for
// "1334x750" they are 4 and 3. Without them std::stoi would accept "1334px750" as 1334. It throws
// on empty or overflowing text, and the catch turns that into a plain false. out is written only
// on success.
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

// Digits only, so signs and spaces are refused, which std::stoull would let through. Eighteen
// digits stay below the 64-bit limit of about 1.8e19, so the conversion cannot overflow or throw.
bool parseCount(const std::string& text, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
  out = std::stoull(text);
  return true;
}

// No device is far longer than it is wide; the content area of one would be too wide for any
// window or video card (1334x7 asks for 142,929 x 750).
bool shapeFits(const engine::ScreenSize& s) {
  // Orientation does not matter: 2000x500 and 500x2000 both sit exactly on the limit of 4 and
  // pass, while 2001x500 fails.
  const int longSide = std::max(s.width, s.height), shortSide = std::min(s.width, s.height);
  return longSide <= kLongestScreenShape * shortSide;
}

}  // namespace

std::string usage() {
  return "usage: pawlette [--screen WxH] [--resources DIR] [--documents DIR] [--headless] [--frames N] "
         "[--screenshot FILE] [--seed N] [--debug [--console]] [--help]";
}

std::string helpText() {
  return usage() +
         "\n"
         "  --screen WxH       the device's size in pixels, either orientation (default 1334x750)\n"
         "  --resources DIR    the resource pack (default: data/ beside the program, else the source tree's)\n"
         "  --documents DIR    where options and progress are kept (default: $XDG_DATA_HOME/pawlette,\n"
         "                     or ~/.local/share/pawlette when XDG_DATA_HOME is not set)\n"
         "  --headless         draw offscreen with no window, as fast as it goes; needs --frames\n"
         "  --frames N         stop after N frames (30 frames are one second of the app's time)\n"
         "  --screenshot FILE  write a PNG of the last frame, one pixel per content unit\n"
         "  --seed N           seed of the random generator (default: the clock)\n"
         "  --debug            keep logging on for this run\n"
         "  --console          with --debug, in a build that has it: start the developer console\n"
         "  --help             print this and stop\n"
         "In the window the mouse is the finger, Escape the back key and the arrow keys tilt the device.\n";
}

// Options are taken from left to right and a repeated one overwrites its earlier value. The rules
// that involve two options wait until the loop is done, so their order on the command line is
// free.
std::optional<LaunchOptions> parseArguments(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Captures i by reference: taking the value moves the loop past it, so it is not read again as
    // an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help") {
      o.help = true;
      // Help ends parsing at once, so the checks after the loop do not apply to it; an error in an
      // earlier argument still wins.
      return o;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      // The comma expression sets error first and then returns its right-hand side, the empty
      // optional.
      if (!parseSize(v, o.screen)) return error = "--screen takes WIDTHxHEIGHT in pixels, not " + v, std::nullopt;
      if (!shapeFits(o.screen))
        return error = "--screen " + v + " is longer and thinner than any device: the long side may be at most " +
                       std::to_string(static_cast<int>(kLongestScreenShape)) + " times the short one",
               std::nullopt;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!parseCount(v, o.frames)) return error = "--frames takes a whole number, not " + v, std::nullopt;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return std::nullopt;
      // Parsed as 64 bits so that a value above 4294967295 is refused here instead of being cut
      // down by the cast below.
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

// The resource pack is checked first, so a wrong resource folder does not leave a new documents
// folder behind.
bool prepareFolders(const fs::path& resources, const fs::path& documents, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(resources / "resource", ec)) {
    error = "no resource pack in " + resources.string() + " (it has no resource folder)";
    return false;
  }
  fs::create_directories(documents, ec);
  // create_directories also returns false when the folder already exists, so success is judged by
  // ec and by looking at the folder itself.
  if (ec || !fs::is_directory(documents, ec)) {
    error = "cannot make the documents folder " + documents.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  return true;
}

bool checkScreenshotPlace(const fs::path& screenshot, std::string& error) {
  if (screenshot.empty()) return true;
  std::error_code ec;
  // A bare file name such as "shot.png" has no parent path, and the folder to test is then the
  // current one.
  const fs::path folder = screenshot.has_parent_path() ? screenshot.parent_path() : fs::path(".");
  if (fs::is_directory(screenshot, ec)) {
    error = "cannot write the screenshot " + screenshot.string() + ": it is a folder";
  } else if (!fs::is_directory(folder, ec)) {
    error = "cannot write the screenshot " + screenshot.string() + ": there is no folder " + folder.string();
  } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write the screenshot " + screenshot.string() + ": the folder " + folder.string() +
            " is not writable";
  } else {
    return true;
  }
  return false;
}

fs::path defaultResources(const fs::path& executable) {
  std::error_code ec;
  const fs::path beside = executable.parent_path() / "data";
  if (fs::is_directory(beside / "resource", ec)) return beside;
  return PAWLETTE_SOURCE_DATA_DIR;
}

fs::path defaultDocuments() {
  // A variable that is set but empty counts as not set; otherwise the result would be a relative
  // path. With neither variable usable, the system's temporary folder serves.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pawlette";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pawlette";
  return fs::temp_directory_path() / "pawlette";
}

std::string developerDeviceId() { return PAWLETTE_DEVELOPER_DEVICE_ID; }

// Needs a live engine runtime. The scenes are registered before gotoScene asks for one by name,
// and core and app initialisation come before the first scene opens.
void startApp(const BuildOptions& build, std::optional<uint32_t> seed) {
  registerAppScenes();
  coreInit({seed});
  appInit(build);
  gSoundInstructions.clear();
  const std::string developer = developerDeviceId();
  // The empty test comes first so that a build with no developer device never matches, even if the
  // device's own identifier were empty.
  const bool developerDevice = !developer.empty() && engine::system::deviceIdentifier() == developer;
  gotoScene(developerDevice ? "scenes.mainmenu" : "scenes.qbmsplash", SceneParams{}, 300);
}

void useHeadlessEnvironment() {
  // The final 0 tells setenv to keep a value that already exists.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Mesa's software renderer otherwise starts a drawing thread per core for every run.
  setenv("LP_NUM_THREADS", "1", 0);
}

int runProgram(const std::vector<std::string>& args, const fs::path& executable, std::ostream& out,
               std::ostream& err, const ProgramHooks& hooks) {
  std::string error;
  auto launch = parseArguments(args, error);
  if (!launch) {
    err << "pawlette: " << error << "\n" << usage() << "\n";
    return 2;
  }
  if (launch->help) {
    out << helpText();
    return 0;
  }
  // Hooks are optional, and an empty std::function throws when called, so each one is tested
  // before use.
  if (const std::string lacking = hooks.refuse ? hooks.refuse(*launch) : ""; !lacking.empty()) {
    err << "pawlette: " << lacking << "\n";
    return 2;
  }
  engine::RuntimeOptions options;
  options.screen = launch->screen;
  options.video = launch->headless ? engine::Video::Offscreen : engine::Video::Window;
  options.realClock = !launch->headless;
  // A headless run keeps the app's time, sounds included: a voice ends when the virtual clock says so,
  // not after real seconds while frames run as fast as they go.
  options.simulatedAudio = launch->headless;
  options.resources = launch->resources.empty() ? defaultResources(executable) : launch->resources;
  options.documents = launch->documents.empty() ? defaultDocuments() : launch->documents;
  // Without --seed the runtime keeps its own default, and startApp is handed the same empty
  // optional.
  if (launch->seed) options.seed = *launch->seed;
  // Everything that can stop the run is checked before anything is made or any frame runs.
  if (!checkScreenshotPlace(launch->screenshot, error) ||
      !prepareFolders(options.resources, options.documents, error)) {
    err << "pawlette: " << error << "\n";
    return 2;
  }
  // The environment has to be set before the runtime is constructed below, because libraries read
  // these variables when they start up.
  if (launch->headless) {
    useHeadlessEnvironment();
  } else if (!engine::Renderer::displayAvailable()) {
    // SDL would fall back to drawing offscreen: a window nobody sees, running for ever.
    err << "pawlette: no display: use --headless --frames N\n";
    return 2;
  }

  // A local object, so it outlives the hooks and appShutdown and is destroyed only when this
  // function returns.
  engine::Runtime runtime(options);
  if (!runtime.renderer()) {
    err << "pawlette: no video could be opened\n";
    return 1;
  }
  auto build = BuildOptions::thisBuild();
  // Set before startApp, which passes the build options on to appInit.
  build.debugMode = launch->debug;
  startApp(build, launch->seed);
  if (hooks.started) hooks.started(*launch);

  // A count of 0 reaches here only for a windowed run, which then lasts until the window closes.
  runtime.run(launch->frames);
  int status = 0;
  // A failed capture changes only the status; the stopping hook and the shutdown still have to
  // run.
  if (!launch->screenshot.empty() && !runtime.capture(launch->screenshot)) {
    err << "pawlette: cannot write " << launch->screenshot.string() << "\n";
    status = 1;
  }
  if (hooks.stopping) hooks.stopping();
  appShutdown();
  return status;
}

}  // namespace pawlette
