#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "launch.h"
#include "tests/support/testing.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(const std::vector<std::string>& args, const pawlette::ProgramHooks& hooks = {}) {
  std::ostringstream out, err;
  const int status = pawlette::runProgram(args, "/nowhere/pawlette", out, err, hooks);
  return {status, out.str(), err.str()};
}

// A build that lacks what --console asks for, and notes when its additions run.
struct RecordingHooks {
  std::vector<std::string> calls;
  pawlette::ProgramHooks hooks() {
    return {.refuse = [](const pawlette::LaunchOptions& o) { return o.console ? std::string("no console here") : ""; },
            .started = [this](const pawlette::LaunchOptions&) { calls.push_back("started"); },
            .stopping = [this] { calls.push_back("stopping"); }};
  }
};

// Runs that stop before anything is made: each says why on one line.
TEST(Program, StopsBeforeTheRunWithALineAndStatusTwo) {
  TempDir dir;
  testing_support::writeText(dir / "afile", "x");
  const std::string docs = (dir / "docs").string();
  struct Row {
    std::vector<std::string> args;
    const char* says;
  };
  const Row rows[] = {
      {{"--bogus"}, "usage: pawlette"},
      {{"--screen", "1334x7", "--headless", "--frames", "2"}, "longer and thinner than any device"},
      // The screenshot's folder is checked before anything is made, let alone a frame run.
      {{"--headless", "--frames", "30", "--screenshot", (dir / "missing/shot.png").string()},
       "there is no folder"},
      {{"--headless", "--frames", "30", "--screenshot", (dir / "afile/shot.png").string()},
       "there is no folder"},
      {{"--headless", "--frames", "30", "--screenshot", dir.path().string()}, "it is a folder"},
      {{"--headless", "--frames", "30", "--debug", "--console"}, "no console here"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.says);
    auto args = r.args;
    args.insert(args.end(), {"--documents", docs, "--resources", PAWLETTE_SOURCE_DATA_DIR});
    RecordingHooks build;
    const Outcome o = run(args, build.hooks());
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(r.says), std::string::npos) << o.err;
    EXPECT_FALSE(std::filesystem::exists(docs)) << "nothing made";
    EXPECT_TRUE(build.calls.empty());
  }
}

TEST(Program, HelpListsEveryOptionAndRunsNothing) {
  const Outcome o = run({"--headless", "--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  for (const char* option : {"--screen WxH", "--resources DIR", "--documents DIR", "--headless", "--frames N",
                             "--screenshot FILE", "--seed N", "--debug", "--help", "~/.local/share/pawlette"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

// With no screen SDL would draw a window nobody sees, for ever; the run stops at once.
TEST(Program, AWindowWithoutADisplayStopsAndPointsToHeadless) {
  TempDir docs;
  for (const std::optional<std::string>& driver : {std::optional<std::string>(), std::optional<std::string>("offscreen"),
                                                   std::optional<std::string>("dummy")}) {
    SCOPED_TRACE(driver.value_or("no driver named"));
    ScopedEnv video("SDL_VIDEODRIVER", driver), x11("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt);
    // A frame count, so that a run that did open a window ends.
    const Outcome o = run({"--frames", "1", "--documents", docs.path().string(), "--resources", PAWLETTE_SOURCE_DATA_DIR});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("no display: use --headless --frames N"), std::string::npos) << o.err;
  }
}

TEST(Program, AHeadlessRunDrawsOnOneRenderThreadUnlessTheUserSaidOtherwise) {
  TempDir dir;
  for (const std::optional<std::string>& set : {std::optional<std::string>(), std::optional<std::string>("3")}) {
    SCOPED_TRACE(set.value_or("unset"));
    ScopedEnv threads("LP_NUM_THREADS", set);
    const auto shot = dir / (set ? "set.png" : "unset.png");
    RecordingHooks build;
    const Outcome o = run({"--headless", "--frames", "2", "--screen", "1125x2436", "--screenshot", shot.string(),
                           "--documents", (dir / "docs").string(), "--resources", PAWLETTE_SOURCE_DATA_DIR},
                          build.hooks());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(build.calls, (std::vector<std::string>{"started", "stopping"}));
    const char* now = std::getenv("LP_NUM_THREADS");
    EXPECT_STREQ(now, set ? "3" : "1");
  }
}

}  // namespace

// Sounds keep the app's time in a headless run: voices end when the virtual clock says so,
// not after real seconds while the frames run as fast as they go (a voiced tutorial would
// otherwise take a hundred real seconds to reach the main menu).
TEST(Program, AHeadlessRunPlaysItsSoundsOnTheVirtualClock) {
  TempDir dir;
  std::string backend;
  pawlette::ProgramHooks hooks{.started = [&](const pawlette::LaunchOptions&) {
    backend = std::string(engine::rt().audio().backendName());
  }};
  const Outcome o = run({"--headless", "--frames", "1", "--documents", (dir / "docs").string(), "--resources",
                         PAWLETTE_SOURCE_DATA_DIR},
                        hooks);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(backend, "simulated");
}
