#pragma once
// The program's command line and the entry module: from a cold start to the first scene.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/buildoptions.h"
#include "engine/runtime/runtime.h"

namespace pawlette {

struct LaunchOptions {
  engine::ScreenSize screen{1334, 750};
  std::filesystem::path resources;
  std::filesystem::path documents;
  bool headless = false;
  uint64_t frames = 0;  // 0: until the window closes (a headless run needs a count)
  std::filesystem::path screenshot;
  std::optional<uint32_t> seed;
  bool debug = false;
  bool console = false;  // the developer console (debug runs of a build that has it)
  bool help = false;  // print the options and stop
};

// The longest device shape taken, long side over short side; the content area grows with it
// (750 units high, 750 x the shape wide), and phones stop short of 3.
inline constexpr double kLongestScreenShape = 4;

// Parses the arguments; on an error returns nothing and sets error to a line for the user.
std::optional<LaunchOptions> parseArguments(const std::vector<std::string>& args, std::string& error);
std::string usage();
// What --help prints: the usage line and a line for each option.
std::string helpText();

// What the program's own build adds around the app's run (main fills in what it has).
struct ProgramHooks {
  // A line when the options ask for what this build lacks; empty when it can serve them.
  std::function<std::string(const LaunchOptions&)> refuse;
  std::function<void(const LaunchOptions&)> started;  // once the app is started
  std::function<void()> stopping;                     // before the app shuts down
};

// The whole program: parses args, checks what the run needs before any frame, runs the app
// and returns the exit status (0 done, 1 a run that failed, 2 nothing run). Lines for the
// user go to out (--help) and err.
int runProgram(const std::vector<std::string>& args, const std::filesystem::path& executable, std::ostream& out,
               std::ostream& err, const ProgramHooks& hooks = {});

// A headless run plays its sounds to no device and draws on one software-rendering thread,
// so that runs side by side (tests, screenshots) do not each take every core. What the user
// set in the environment stands.
void useHeadlessEnvironment();

// The resource folder: given, else data/ next to the binary, else the source tree's.
std::filesystem::path defaultResources(const std::filesystem::path& executable);
// $XDG_DATA_HOME/pawlette, else ~/.local/share/pawlette.
std::filesystem::path defaultDocuments();

// Checks the resource folder holds a pack and makes the documents folder when missing, so a
// mistyped folder stops the program at once instead of running with nothing loaded or
// nothing saved. On a problem returns false and sets error to a line for the user.
bool prepareFolders(const std::filesystem::path& resources, const std::filesystem::path& documents,
                    std::string& error);
// Checks a screenshot can be written where asked (empty: none asked), before the run makes it.
bool checkScreenshotPlace(const std::filesystem::path& screenshot, std::string& error);

// The entry module's steps on an existing runtime: core initialisation, the services, the
// first scene ("scenes.mainmenu" on the developer device, else "scenes.qbmsplash").
void startApp(const BuildOptions& build, std::optional<uint32_t> seed);

// The developer device that opens the main menu at once (empty: none).
std::string developerDeviceId();

}  // namespace pawlette
