#include "core/usersmanagement/progressmanager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/files/tablestore.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::ProgressManager;
using testing_support::HeadlessApp;
using testing_support::readText;

namespace {

struct Loaded {
  HeadlessApp app;
  ProgressManager progress;
  explicit Loaded(const char* fixture = nullptr) {
    if (fixture)
      testing_support::writeText(app.documents / "progress.json",
                                 readText(testing_support::fixtures() / "progress" / fixture));
    progress.load();
  }
};

// One row per query: the fixture record, the query, its answer.
struct QueryCase {
  const char* fixture;  // null: a fresh record
  const char* query;
  int floor, door;
  int answer;
};

int ask(ProgressManager& p, const QueryCase& c) {
  const std::string q = c.query;
  if (q == "max") return p.getMaxLevelFromGame(c.floor, c.door);
  if (q == "unlocked") return p.getLastUnlockedDoor(c.floor);
  if (q == "completed") return p.getLastCompletedDoor(c.floor);
  if (q == "app") return p.isAppCompleted() ? 1 : 0;
  ADD_FAILURE() << q;
  return -1;
}

TEST(ProgressManager, QueryTable) {
  const QueryCase cases[] = {
      {nullptr, "max", 1, 1, 0},
      {nullptr, "unlocked", 1, 0, 1},
      {nullptr, "completed", 1, 0, 0},
      {nullptr, "app", 0, 0, 0},
      {"floor3.json", "unlocked", 3, 0, 3},
      {"floor3.json", "completed", 3, 0, 2},
      {"floor3.json", "max", 3, 3, 2},
      {"floor3.json", "max", 2, 5, 1},
      {"floor3.json", "max", 4, 1, 0},  // floor without a record
      {"floor3.json", "unlocked", 4, 0, 1},
      {"floor3-array.json", "unlocked", 3, 0, 3},
      {"floor3-array.json", "completed", 3, 0, 2},
      {"floor3-array.json", "max", 2, 5, 1},
      {"complete.json", "unlocked", 2, 0, 10},
      {"complete.json", "completed", 2, 0, 10},
      {"complete.json", "app", 0, 0, 1},
      {"last-door-unfinished.json", "unlocked", 5, 0, 10},
      {"last-door-unfinished.json", "completed", 5, 0, 9},
      {"last-door-unfinished.json", "app", 0, 0, 0},
      // Values outside their ranges are left out on load.
      {"out-of-range.json", "max", 1, 1, 0},
      {"out-of-range.json", "max", 1, 2, 0},
      {"out-of-range.json", "max", 1, 3, 0},
      {"out-of-range.json", "max", 1, 4, 0},
      {"out-of-range.json", "max", 1, 5, 2},
      {"out-of-range.json", "max", 1, 11, 0},
      {"out-of-range.json", "max", 6, 1, 0},
  };
  for (const auto& c : cases) {
    Loaded l(c.fixture);
    EXPECT_EQ(ask(l.progress, c), c.answer) << (c.fixture ? c.fixture : "fresh") << " " << c.query << " " << c.floor << "/" << c.door;
  }
}

TEST(ProgressManager, MissingArgumentsAndLogLines) {
  Loaded l;
  EXPECT_EQ(l.progress.getMaxLevelFromGame(std::nullopt, 1), 1);
  EXPECT_EQ(l.progress.getMaxLevelFromGame(1, std::nullopt), 1);
  EXPECT_EQ(l.progress.getLastUnlockedDoor(std::nullopt), 1);
  EXPECT_EQ(l.progress.getLastCompletedDoor(std::nullopt), 0);
  EXPECT_FALSE(l.progress.completeGame(1, 1, std::nullopt));
  {
    engine::log::Capture log;
    EXPECT_FALSE(l.progress.isAppCompleted());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Floor Not Completed\t1\tLast Door\t1"});
  }
  Loaded unfinished("last-door-unfinished.json");
  engine::log::Capture log;
  EXPECT_FALSE(unfinished.progress.isAppCompleted());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Floor Not Completed\t5\tLast Door\t10\tLevel\t2"});
}

TEST(ProgressManager, SavesOnlyOnANewBest) {
  Loaded l;
  const auto path = l.app.documents / "progress.json";
  ASSERT_TRUE(std::filesystem::exists(path));  // the empty record is saved at once
  EXPECT_TRUE(l.progress.completeGame(2, 4, 2));
  EXPECT_EQ(l.progress.getMaxLevelFromGame(2, 4), 2);
  const std::string afterBest = readText(path);

  std::filesystem::remove(path);
  EXPECT_FALSE(l.progress.completeGame(2, 4, 1));
  EXPECT_FALSE(l.progress.completeGame(2, 4, 2));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(l.progress.getMaxLevelFromGame(2, 4), 2);

  EXPECT_TRUE(l.progress.completeGame(2, 4, 3));
  EXPECT_NE(readText(path), afterBest);
}

TEST(ProgressManager, RoundTripKeepsWholeNumberKeys) {
  HeadlessApp app;
  {
    ProgressManager first;
    first.load();
    first.completeGame(1, 10, 3);
    first.completeGame(5, 2, 1);
    first.unlockGame("jigsaw");
    first.setUserCoins();
    first.removeCoins(15);
  }
  // The file is a JSON record keyed by floor and door numbers.
  auto doc = engine::TableStore(app->files()).load("progress.json");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["pProgress"]["1"]["10"]["currentLevel"], 3);

  ProgressManager second;
  second.load();
  EXPECT_EQ(second.getMaxLevelFromGame(1, 10), 3);
  EXPECT_EQ(second.getMaxLevelFromGame(5, 2), 1);
  EXPECT_EQ(second.pData()->pProgress.size(), 2u);
  EXPECT_TRUE(second.isGameUnlocked("jigsaw"));
  EXPECT_FALSE(second.isGameCompleted("jigsaw"));
  EXPECT_EQ(second.getStickerStatus("jigsaw"), "NOTACHIEVED");
  EXPECT_EQ(second.getStickerStatus(""), std::nullopt);
  EXPECT_EQ(second.getUserCoins(), 0);
}

TEST(ProgressManager, CorruptFileIsSetAsideBeforeStartingAgain) {
  Loaded first("out-of-range.json");  // readable: nothing is set aside
  EXPECT_FALSE(std::filesystem::exists(first.app.documents / "progress.json.corrupt"));

  HeadlessApp app;
  const auto path = app.documents / "progress.json";
  // What an earlier start set aside stays as it is, and so does anything else under a name
  // a copy would take: each damaged record gets the next free name.
  testing_support::writeText(app.documents / "progress.json.corrupt", "older");
  std::filesystem::create_directories(app.documents / "progress.json.corrupt.2" / "x");
  const std::pair<const char*, const char*> cases[] = {
      {"{\"pProgress\": {\"1\": {\"1\": {\"currentLev", "progress.json.corrupt.1"},
      {"[1, 2]", "progress.json.corrupt.3"},
      {"{\"pProgress\": 7}", "progress.json.corrupt.4"},
      {"", "progress.json.corrupt.5"},
  };
  for (const auto& [broken, aside] : cases) {
    testing_support::writeText(path, broken);
    engine::log::Capture log;
    ProgressManager progress;
    progress.load();
    EXPECT_EQ(readText(app.documents / aside), broken) << aside;
    EXPECT_TRUE(log.contains(std::string("kept as ") + aside)) << aside;
    EXPECT_EQ(progress.getLastUnlockedDoor(1), 1);
    ASSERT_TRUE(ProgressManager::parse(readText(path)));  // a fresh, readable record
  }
  EXPECT_EQ(readText(app.documents / "progress.json.corrupt"), "older");
  EXPECT_TRUE(std::filesystem::is_directory(app.documents / "progress.json.corrupt.2" / "x"));
}

TEST(ProgressManager, AFailedSetAsideIsNotReportedAsKept) {
  HeadlessApp app;
  // A name that leaves no room for the set-aside copy's ending.
  const std::string name = std::string(245, 'p') + ".json";
  testing_support::writeText(app.documents / name, "{\"pProgress\": ");
  engine::log::Capture log;
  ProgressManager progress;
  progress.pFileName = name;
  progress.load();
  EXPECT_FALSE(log.contains("kept as"));
  EXPECT_TRUE(log.contains("could not be set aside"));
  EXPECT_EQ(progress.getLastUnlockedDoor(1), 1);
  // Not saved over at start-up: the unreadable record is still there to be recovered.
  EXPECT_EQ(testing_support::readText(app.documents / name), "{\"pProgress\": ");
}

// No progress record comes near a megabyte: a larger file is damage, read no further than
// that, and set aside like any unreadable record.
TEST(ProgressManager, ARecordLargerThanAMegabyteIsSetAside) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  for (const size_t size : {kMegabyte, kMegabyte + 1}) {
    HeadlessApp app;
    std::string text = readText(testing_support::fixtures() / "progress" / "floor3.json");
    text.resize(size, ' ');
    testing_support::writeText(app.documents / "progress.json", text);
    ProgressManager progress;
    progress.load();
    const bool tooLarge = size > kMegabyte;
    EXPECT_EQ(progress.getLastCompletedDoor(3), tooLarge ? 0 : 2) << size;
    EXPECT_EQ(std::filesystem::exists(app.documents / "progress.json.corrupt"), tooLarge) << size;
    if (tooLarge) {
      EXPECT_EQ(readText(app.documents / "progress.json.corrupt"), text);
    }
  }
}

// Game records share the map of floors, keyed by their id: an id that reads as a whole
// number would take the key of a floor, and both would be lost at the next start.
TEST(ProgressManager, GameIdsAndFloorNumbersStayApart) {
  HeadlessApp app;
  {
    ProgressManager progress;
    progress.load();
    ASSERT_TRUE(progress.completeGame(3, 1, 2));
    for (const char* id : {"3", "-2", "12"}) {
      engine::log::Capture log;
      progress.unlockGame(id);
      EXPECT_FALSE(progress.isGameUnlocked(id)) << id;
      EXPECT_TRUE(log.contains("reads as a floor number")) << id;
    }
    progress.unlockGame("jigsaw");
    progress.unlockGame("03");  // not the way a floor number is written
  }
  ProgressManager next;
  next.load();
  EXPECT_EQ(next.getMaxLevelFromGame(3, 1), 2);
  EXPECT_TRUE(next.isGameUnlocked("jigsaw"));
  EXPECT_TRUE(next.isGameUnlocked("03"));
  EXPECT_FALSE(next.isGameUnlocked("3"));
  EXPECT_EQ(next.pData()->games.size(), 2u);
}

TEST(ProgressManager, Coins) {
  {
    HeadlessApp app;
    ProgressManager progress;
    progress.load();
    EXPECT_EQ(progress.getUserCoins(), std::nullopt);
    progress.setUserCoins();
    EXPECT_EQ(progress.getUserCoins(), 10);
    progress.removeCoins(3);
    ProgressManager next;
    next.load();
    EXPECT_EQ(next.getUserCoins(), 7);
    next.removeCoins(15);
    EXPECT_EQ(next.getUserCoins(), 0);
  }
  // Counts as stored: what is no count in range reads as none.
  const std::pair<const char*, std::optional<int>> stored[] = {
      {"7", 7}, {"2.0", 2}, {"0", 0},
      {"18446744073709551615", std::nullopt}, {"9223372036854775808", std::nullopt}, {"-1", std::nullopt},
      {"1e300", std::nullopt}, {"2.5", std::nullopt}, {"\"7\"", std::nullopt}, {"true", std::nullopt},
  };
  for (const auto& [coins, count] : stored) {
    HeadlessApp app;
    testing_support::writeText(app.documents / "progress.json", std::string("{\"pProgress\": {}, \"pCoins\": ") + coins + "}");
    ProgressManager progress;
    progress.load();
    EXPECT_EQ(progress.getUserCoins(), count) << coins;
  }
}

TEST(ProgressManager, WinsOutsideTheRecordedRangesAreRefused) {
  HeadlessApp app;
  const auto path = app.documents / "progress.json";
  {
    ProgressManager progress;
    progress.load();
    ASSERT_TRUE(progress.completeGame(1, 1, 3));
    const std::string saved = readText(path);
    const int bad[][3] = {{1, 1, 4}, {0, 1, 3}, {6, 1, 3}, {1, 0, 3}, {1, 11, 3}, {-1, 1, 2}};
    for (const auto& b : bad) {
      engine::log::Capture log;
      EXPECT_FALSE(progress.completeGame(b[0], b[1], b[2])) << b[0] << "/" << b[1] << "/" << b[2];
      EXPECT_TRUE(log.contains("Not recorded"));
    }
    // The finished door stays finished, in memory and on disk.
    EXPECT_EQ(progress.getLastUnlockedDoor(1), 2);
    EXPECT_EQ(readText(path), saved);
  }
  ProgressManager next;
  next.load();
  EXPECT_EQ(next.getMaxLevelFromGame(1, 1), 3);
}

// Something that is not a readable record file stands under the record's name: it is set
// aside, and the progress of the run is saved as usual.
TEST(ProgressManager, AFolderUnderTheRecordsNameIsSetAside) {
  HeadlessApp app;
  std::filesystem::create_directories(app.documents / "progress.json" / "x");
  {
    ProgressManager progress;
    progress.load();
    EXPECT_TRUE(progress.completeGame(1, 1, 3));
  }
  EXPECT_TRUE(std::filesystem::is_directory(app.documents / "progress.json.corrupt" / "x"));
  ProgressManager next;
  next.load();
  EXPECT_EQ(next.getMaxLevelFromGame(1, 1), 3);
}

TEST(ProgressManager, ARecordThatCannotBeOpenedIsNotSavedOver) {
  HeadlessApp app;
  const std::string record = "{\"pProgress\": {\"1\": {\"1\": {\"currentLevel\": 3}}}}";
  testing_support::writeText(app.documents / "progress.json", record);
  ::chmod((app.documents / "progress.json").c_str(), 0);
  ::chmod(app.documents.path().c_str(), 0777);
  // Run as a user who may not read the file (root reads everything).
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        ProgressManager progress;
        progress.load();
        ::_exit(progress.getLastUnlockedDoor(1) == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod((app.documents / "progress.json.corrupt").c_str(), 0600);
  EXPECT_EQ(readText(app.documents / "progress.json.corrupt"), record);
}

TEST(ProgressManager, QueriesLoadOnFirstUse) {
  Loaded stored("floor3.json");
  ProgressManager lazy;  // same documents folder, never loaded by hand
  EXPECT_EQ(lazy.getLastCompletedDoor(3), 2);
}

}  // namespace
