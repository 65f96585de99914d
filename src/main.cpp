// Pawlette: parses the command line, makes the engine's runtime with the application
// settings, and runs the app from its entry module.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/appinit.h"
#include "core/buildoptions.h"
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "launch.h"
#if PAWLETTE_CONSOLE
#include "remoteEvents.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto launch = pawlette::parseArguments(args, error);
  if (!launch) {
    std::fprintf(stderr, "pawlette: %s\n%s\n", error.c_str(), pawlette::usage().c_str());
    return 2;
  }
  // A headless run makes screenshots and checks; it plays its sounds to no device.
  if (launch->headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::RuntimeOptions options;
  options.screen = launch->screen;
  options.video = launch->headless ? engine::Video::Offscreen : engine::Video::Window;
  options.realClock = !launch->headless;
  options.simulatedAudio = false;
  options.resources = launch->resources.empty() ? pawlette::defaultResources(std::filesystem::absolute(argv[0]))
                                                : launch->resources;
  options.documents = launch->documents.empty() ? pawlette::defaultDocuments() : launch->documents;
  if (!pawlette::prepareFolders(options.resources, options.documents, error)) {
    std::fprintf(stderr, "pawlette: %s\n", error.c_str());
    return 2;
  }
  if (launch->seed) options.seed = *launch->seed;
#if !PAWLETTE_CONSOLE
  if (launch->console) {
    std::fprintf(stderr, "pawlette: this build has no developer console (configure with -DPAWLETTE_CONSOLE=ON)\n");
    return 2;
  }
#endif

  engine::Runtime runtime(options);
  if (!runtime.renderer()) {
    std::fprintf(stderr, "pawlette: no video could be opened\n");
    return 1;
  }
  auto build = pawlette::BuildOptions::thisBuild();
  build.debugMode = launch->debug;
  pawlette::startApp(build, launch->seed);
#if PAWLETTE_CONSOLE
  if (launch->console) pawlette::remoteEvents::start({.address = PAWLETTE_CONSOLE_ADDRESS});
#endif

  runtime.run(launch->frames);
  int status = 0;
  if (!launch->screenshot.empty() && !runtime.capture(launch->screenshot)) {
    std::fprintf(stderr, "pawlette: cannot write %s\n", launch->screenshot.c_str());
    status = 1;
  }
#if PAWLETTE_CONSOLE
  pawlette::remoteEvents::stop();
#endif
  pawlette::appShutdown();
  return status;
}
