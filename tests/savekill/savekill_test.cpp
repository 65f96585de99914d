// The app killed at random moments while it records wins, again and again on the same
// documents folder: afterwards "progress.json" must always read, and hold every win whose
// save had returned before the kill.
//
// Each run is a child process that starts the app's services on the folder (so it loads
// what the last killed run left) and records the building's wins in the order a child wins
// them, telling the parent over a pipe each time a save has returned. The parent waits for
// a random number of those, then a random while longer, and kills it. Once every win is
// recorded the folder starts again empty. The moments come from a fixed seed per test, so a
// failure names a run that happens again the same way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/files/files.h"
#include "engine/runtime/runtime.h"
#include "tests/support/testing.h"

namespace {

namespace fs = std::filesystem;
using Win = std::tuple<int, int, int>;  // floor, door, level

constexpr int kRunsPerTest = 25;
constexpr int kFloors = 5, kDoors = 10, kLevels = 3;
constexpr int kAllWins = kFloors * kDoors * kLevels;

// The child: the app's services on the folder, then every win not yet recorded, each told
// to the parent once its save has returned, then nothing until the kill.
[[noreturn]] void recordWins(const fs::path& documents, int tell) {
  // What start-up logs before it silences the log would only clutter the test's output.
  if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO);
  engine::RuntimeOptions o;
  o.documents = documents;
  o.temporary = documents / "tmp";
  o.resources = PAWLETTE_SOURCE_DATA_DIR;
  auto runtime = engine::Runtime::headless(o);
  pawlette::coreInit({1});
  pawlette::appInit(pawlette::BuildOptions::thisBuild());
  auto tellParent = [tell](const std::string& line) {
    const std::string out = line + "\n";
    if (::write(tell, out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(3);
  };
  tellParent("started");
  for (int floor = 1; floor <= kFloors; ++floor)
    for (int door = 1; door <= kDoors; ++door)
      for (int level = 1; level <= kLevels; ++level)
        if (pawlette::gProgressManager->completeGame(floor, door, level))
          tellParent(std::to_string(floor) + " " + std::to_string(door) + " " + std::to_string(level));
  tellParent("done");
  for (;;) ::pause();
}

struct Told {
  std::set<Win> told;
  bool done = false;
};

// What a run told: its wins whose saves returned, and whether it had recorded them all.
// Reads the child's lines until it has told `wins` more wins (or is done), then waits the
// delay and kills it.
Told killAfter(pid_t child, int from, int wins, std::chrono::microseconds delay) {
  Told run;
  std::string pending;
  int seen = 0;
  auto readLines = [&](int timeoutMs) {
    pollfd p{from, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[512];
    const ssize_t n = ::read(from, buf, sizeof buf);
    if (n <= 0) return false;
    pending.append(buf, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      const std::string line = pending.substr(0, nl);
      if (line == "done") {
        run.done = true;
      } else if (line != "started") {
        std::istringstream in(line);
        int f, d, l;
        in >> f >> d >> l;
        run.told.insert({f, d, l});
        ++seen;
      }
    }
    return true;
  };
  while (seen < wins && !run.done && readLines(30000)) {
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  while (readLines(0)) {
  }  // what it told before it died
  return run;
}

// The temporary files of saves left in the folder.
int temporaries(const fs::path& documents) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(documents)) n += e.path().extension() == ".tmp";
  return n;
}

class SaveKill : public ::testing::TestWithParam<int> {};

TEST_P(SaveKill, ProgressAlwaysReadsAndKeepsEveryWinWhoseSaveReturned) {
  const int seed = GetParam();
  std::mt19937 random(static_cast<uint32_t>(seed));
  auto folder = std::make_unique<testing_support::TempDir>();
  std::set<Win> told;  // every win whose save returned, over the runs on this folder
  int untold = 0;      // runs since the last one whose save returned
  for (int run = 1; run <= kRunsPerTest; ++run) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " run " + std::to_string(run));
    const int wins = std::uniform_int_distribution<int>(0, 12)(random);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      recordWins(folder->path(), pipeFds[1]);
    }
    ::close(pipeFds[1]);
    const Told result = killAfter(child, pipeFds[0], wins, delay);
    ::close(pipeFds[0]);
    told.insert(result.told.begin(), result.told.end());
    untold = result.told.empty() ? untold + 1 : 0;

    const auto text = engine::Files::readFile(folder->path() / "progress.json");
    if (told.empty() && !text) continue;  // killed before the first save
    ASSERT_TRUE(text) << "no progress after " << told.size() << " saved wins";
    const auto record = pawlette::ProgressManager::parse(*text);
    ASSERT_TRUE(record) << "unreadable progress: " << *text;
    for (const auto& [floor, door, level] : told) {
      const auto& floors = record->pProgress;
      const int kept = floors.count(floor) && floors.at(floor).count(door) ? floors.at(floor).at(door) : 0;
      ASSERT_GE(kept, level) << "lost the win of floor " << floor << " door " << door << " level " << level;
    }
    // A killed save leaves at most its own temporary file, which the next save that returns
    // removes; no start-up ever found the record unreadable and set it aside.
    EXPECT_LE(temporaries(folder->path()), untold + 1);
    EXPECT_FALSE(fs::exists(folder->path() / "progress.json.corrupt"));
    if (result.done) {
      int recorded = 0;
      for (const auto& [floor, doors] : record->pProgress)
        for (const auto& [door, level] : doors) recorded += level;
      ASSERT_EQ(recorded, kAllWins) << "every win recorded once a run has recorded them all";
      folder = std::make_unique<testing_support::TempDir>();
      told.clear();
      untold = 0;
    }
  }
}

// Eight tests of 25 runs: 200 kills, side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, SaveKill, ::testing::Range(1, 9));

}  // namespace
