// Pawlette: the program's entry point; src/launch.cpp runs the app from the command line.
// The developer console is linked in only when the build is configured with it.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "launch.h"
#if PAWLETTE_CONSOLE
#include "remoteEvents.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  pawlette::ProgramHooks hooks;
#if PAWLETTE_CONSOLE
  hooks.started = [](const pawlette::LaunchOptions& launch) {
    if (launch.console) pawlette::remoteEvents::start({.address = PAWLETTE_CONSOLE_ADDRESS});
  };
  hooks.stopping = [] { pawlette::remoteEvents::stop(); };
#else
  hooks.refuse = [](const pawlette::LaunchOptions& launch) -> std::string {
    return launch.console ? "this build has no developer console (configure with -DPAWLETTE_CONSOLE=ON)" : "";
  };
#endif
  return pawlette::runProgram(args, std::filesystem::absolute(argv[0]), std::cout, std::cerr, hooks);
}
