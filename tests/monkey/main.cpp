// The monkey as a program, for the sanitizer check and for replaying a seed:
//
//   pawlette_monkey --seed 7 --events 6000
//   pawlette_monkey --seeds 1,2,3 --events 3000       (each seed in turn)
//
// Prints one line per seed; on a fault the seed's device, the fault, the last events and the
// command that replays it, and exits 1. The seed's line comes first, so a crash or a
// sanitizer report that ends the process still names its seed.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/system/log.h"
#include "tests/monkey/monkey.h"

namespace {

int usage() {
  std::cerr << "usage: pawlette_monkey (--seed N | --seeds N,N,...) [--events N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<uint32_t> seeds;
  int events = 1000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string value = argv[++i];
    if (arg == "--seed") {
      seeds.push_back(static_cast<uint32_t>(std::stoul(value)));
    } else if (arg == "--seeds") {
      std::istringstream list(value);
      for (std::string seed; std::getline(list, seed, ',');) seeds.push_back(static_cast<uint32_t>(std::stoul(seed)));
    } else if (arg == "--events") {
      events = std::stoi(value);
    } else {
      return usage();
    }
  }
  if (seeds.empty() || events < 1) return usage();
  // The app's log lines stay with the app; only the monkey's own lines are printed.
  engine::log::Capture quiet;
  int status = 0;
  for (uint32_t seed : seeds) {
    std::cout << "monkey seed " << seed << ", " << events << " events" << std::endl;
    const auto report = monkey::run({.seed = seed, .events = events});
    std::cout << "  device: " << report.device << "; " << report.screens.size() << " screens seen, "
              << report.restarts << " restarts" << std::endl;
    if (!report.failure) continue;
    status = 1;
    std::cout << "  FAILED at event " << report.events << ": " << *report.failure << "\n  last events:\n";
    for (const auto& e : report.lastEvents) std::cout << "    " << e << "\n";
    std::cout << "  replay: " << argv[0] << " --seed " << seed << " --events " << report.events << std::endl;
  }
  return status;
}
