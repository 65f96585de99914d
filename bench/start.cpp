// The program's start and its memory, as whole processes: each figure is taken over several
// fresh processes, started in turn so that a drift of the machine's speed touches every case
// alike, and printed as min / median / max beside its peer from the same runs.
//
//   bare       the engine alone: a runtime with offscreen video draws one empty frame (what
//              SDL, the software renderer and the process itself cost before any app code)
//   sounds     the same with the SDL_mixer backend (on the dummy device) and the app's kept
//              sounds loaded before the frame: what they cost the start of a windowed run
//              (a headless run plays its sounds on the simulated backend)
//   start      the program's own run of --headless --frames 1 (the splash screen)
//   inventory  the same program opening the inventory at once and showing it for 45 frames
//   program    the pawlette binary itself, --headless --frames 1 (whole process only)
//
// "first frame" runs from the moment the process is spawned to the end of its first drawn
// frame; "whole" to the moment it is reaped; "cpu" is user + system time of the process;
// "peak" its largest resident size. The machine's load average is printed before and after.
//
//   bench_start [runs]      (default 9 runs of each case)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "launch.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarker = "first-frame-ns ";

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void reportFirstFrame() {
  std::printf("%s%lld\n", kMarker, monotonicNs());
  std::fflush(stdout);
}

fs::path selfPath() { return fs::read_symlink("/proc/self/exe"); }

fs::path documentsFolder() { return selfPath().parent_path() / "start-bench-documents"; }

// ---- The child processes ----------------------------------------------------------------

int runBare(bool sounds) {
  pawlette::useHeadlessEnvironment();
  engine::RuntimeOptions options;
  options.video = engine::Video::Offscreen;
  options.simulatedAudio = !sounds;
  options.resources = pawlette::defaultResources(selfPath().parent_path().parent_path() / "pawlette");
  options.documents = documentsFolder();
  engine::Runtime runtime(options);
  std::optional<pawlette::SoundManager> manager;
  if (sounds) {
    manager.emplace();
    manager->init();
    pawlette::preloadKeptSounds(*manager);
  }
  runtime.run(1);
  reportFirstFrame();
  return 0;
}

int runApp(bool inventory) {
  const fs::path program = selfPath().parent_path().parent_path() / "pawlette";
  std::vector<std::string> args = {"--headless", "--frames", inventory ? "45" : "1", "--documents",
                                   documentsFolder().string(), "--seed", "3"};
  pawlette::ProgramHooks hooks;
  if (inventory) {
    hooks.started = [](const pawlette::LaunchOptions&) {
      pawlette::SceneParams params;
      params.floorId = 3;
      pawlette::gotoScene("scenes.inventory", params, 0);
    };
  }
  // With --frames 1 the run ends after its first drawn frame; the inventory's figure is its peak.
  hooks.stopping = [] { reportFirstFrame(); };
  std::ostringstream out, err;
  return pawlette::runProgram(args, program, out, err, hooks);
}

// ---- The parent ----------------------------------------------------------------------------

struct Run {
  double firstFrameMs = -1;
  double wholeMs = 0;
  double cpuMs = 0;
  double peakMiB = 0;
  int status = 0;
};

Run spawnAndWait(const std::vector<std::string>& argv) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Run run;
  const long long spawned = monotonicNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    std::cerr << "cannot start " << argv[0] << "\n";
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFd[1]);
  std::string output;
  char buf[4096];
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) output.append(buf, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wholeMs = (monotonicNs() - spawned) / 1e6;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.peakMiB = usage.ru_maxrss / 1024.0;
  if (auto at = output.rfind(kMarker); at != std::string::npos)
    run.firstFrameMs = (std::atoll(output.c_str() + at + std::string(kMarker).size()) - spawned) / 1e6;
  return run;
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " (1 min), " + five + " (5 min)";
}

std::string figures(std::vector<double> values, int precision) {
  values.erase(std::remove(values.begin(), values.end(), -1.0), values.end());
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  char line[96];
  std::snprintf(line, sizeof line, "%.*f / %.*f / %.*f", precision, values.front(), precision,
                values[values.size() / 2], precision, values.back());
  return line;
}

int runParent(int runs) {
  const fs::path self = selfPath();
  const fs::path program = self.parent_path().parent_path() / "pawlette";
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"bare", {self.string(), "--child", "bare"}},
      {"sounds", {self.string(), "--child", "sounds"}},
      {"start", {self.string(), "--child", "start"}},
      {"inventory", {self.string(), "--child", "inventory"}},
      {"program", {program.string(), "--headless", "--frames", "1", "--documents", documentsFolder().string()}},
  };
  std::cout << "load before: " << loadAverage() << "\n";
  std::map<std::string, std::vector<Run>> results;
  for (const auto& [name, argv] : cases) spawnAndWait(argv);  // warm-up, not counted
  for (int i = 0; i < runs; ++i)
    for (const auto& [name, argv] : cases) results[name].push_back(spawnAndWait(argv));
  std::cout << "load after:  " << loadAverage() << "\n";
  std::cout << runs << " runs of each, min / median / max\n";
  std::printf("%-10s %-26s %-26s %-26s %-22s\n", "case", "first frame ms", "whole ms", "cpu ms", "peak MiB");
  for (const auto& [name, argv] : cases) {
    std::vector<double> first, whole, cpu, peak;
    int failed = 0;
    for (const Run& r : results[name]) {
      first.push_back(r.firstFrameMs);
      whole.push_back(r.wholeMs);
      cpu.push_back(r.cpuMs);
      peak.push_back(r.peakMiB);
      failed += r.status != 0;
    }
    std::printf("%-10s %-26s %-26s %-26s %-22s%s\n", name.c_str(), figures(first, 1).c_str(), figures(whole, 1).c_str(),
                figures(cpu, 1).c_str(), figures(peak, 1).c_str(), failed ? "  (some runs failed)" : "");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") {
    const std::string which = argv[2];
    if (which == "bare" || which == "sounds") return runBare(which == "sounds");
    return runApp(which == "inventory");
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  return runParent(runs);
}
