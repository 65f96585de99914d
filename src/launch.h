#pragma once
// The program's command line and the entry module: from a cold start to the first scene.
#include <cstdint>
#include <filesystem>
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
};

// Parses the arguments; on an error returns nothing and sets error to a line for the user.
std::optional<LaunchOptions> parseArguments(const std::vector<std::string>& args, std::string& error);
std::string usage();

// The resource folder: given, else data/ next to the binary, else the source tree's.
std::filesystem::path defaultResources(const std::filesystem::path& executable);
// $XDG_DATA_HOME/pawlette, else ~/.local/share/pawlette.
std::filesystem::path defaultDocuments();

// Checks the resource folder holds a pack and makes the documents folder when missing, so a
// mistyped folder stops the program at once instead of running with nothing loaded or
// nothing saved. On a problem returns false and sets error to a line for the user.
bool prepareFolders(const std::filesystem::path& resources, const std::filesystem::path& documents,
                    std::string& error);

// The entry module's steps on an existing runtime: core initialisation, the services, the
// first scene ("scenes.mainmenu" on the developer device, else "scenes.qbmsplash").
void startApp(const BuildOptions& build, std::optional<uint32_t> seed);

// The developer device that opens the main menu at once (empty: none).
std::string developerDeviceId();

}  // namespace pawlette
