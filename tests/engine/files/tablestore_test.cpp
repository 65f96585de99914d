/*
 * Saves JSON records through a Files object and loads them back, expecting equal data, and an
 * empty result or false where a load or save cannot be done. The round trips use real files in a
 * temporary folder set as the Documents root. The static helpers for number keys and sparse lists
 * are checked on values in memory.
 */
#include "engine/files/tablestore.h"

#include <gtest/gtest.h>

#include "tests/support/testing.h"

using engine::TableStore;
using nlohmann::json;

namespace {

struct Store {
  testing_support::TempDir dir;
  engine::Files files;
  Store() { files.setRoot(engine::BaseDir::Documents, dir.path()); }
};

TEST(TableStore, GivesBackWhatItWasGiven) {
  Store s;
  TableStore store(s.files);
  const json record = {{"pProgress", {{"1", {{"4", {{"currentLevel", 2}}}}}, {"game", {{"unlocked", true}, {"sticker", "PLACED"}}}}},
                       {"list", {1, 2.5, nullptr, "x", false}},
                       {"pCoins", 10}};
  ASSERT_TRUE(store.save(record, "progress.json"));
  auto back = store.load("progress.json");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, record);
  // nlohmann's json counts 10 and 10.0 as equal, so the comparison above would miss an integer
  // that came back as a float.
  EXPECT_TRUE((*back)["pCoins"].is_number_integer());
  EXPECT_FALSE(std::filesystem::exists(s.dir / "progress.json.tmp"));
}

TEST(TableStore, MissingUnreadableAndUnsafe) {
  Store s;
  TableStore store(s.files);
  EXPECT_EQ(store.load("none.json"), std::nullopt);
  testing_support::writeText(s.dir / "bad.json", "{\"pProgress\": {\"1\": ");
  EXPECT_EQ(store.load("bad.json"), std::nullopt);
  EXPECT_FALSE(store.save(json::object(), "../out.json"));
  // A text that is not UTF-8 still saves, with a replacement character.
  ASSERT_TRUE(store.save(json{{"name", std::string("caf\xE9")}}, "latin1.json"));
  EXPECT_EQ((*store.load("latin1.json"))["name"], "caf\xEF\xBF\xBD");
}

// Only the spelling keyFor would write counts as a number, so "01" and "-0" stay plain text; the
// twenty-digit key does not fit an int64_t.
TEST(TableStore, WholeNumberKeys) {
  const std::pair<const char*, std::optional<int64_t>> cases[] = {
      {"1", 1}, {"10", 10}, {"-3", -3}, {"0", 0},
      {"", std::nullopt}, {"01", std::nullopt}, {"1.5", std::nullopt}, {" 1", std::nullopt}, {"1x", std::nullopt},
      {"-0", std::nullopt}, {"-", std::nullopt}, {"99999999999999999999", std::nullopt}, {"x", std::nullopt},
  };
  for (const auto& [key, number] : cases) EXPECT_EQ(TableStore::wholeNumberKey(key), number) << key;
  EXPECT_EQ(TableStore::keyFor(7), "7");
}

TEST(TableStore, SparseListsInEitherForm) {
  // Array positions count from 1: index 1 becomes key 2 and index 3 key 4, with nulls skipped. The
  // object form drops "name" and the null "5".
  const auto asArray = json::parse(R"([null, {"currentLevel": 3}, null, {"currentLevel": 1}])");
  const auto asObject = json::parse(R"({"2": {"currentLevel": 3}, "4": {"currentLevel": 1}, "name": "x", "5": null})");
  for (const auto* list : {&asArray, &asObject}) {
    const auto entries = TableStore::numbered(*list);
    ASSERT_EQ(entries.size(), 2u) << list->dump();
    EXPECT_EQ((*entries.at(2))["currentLevel"], 3);
    EXPECT_EQ((*entries.at(4))["currentLevel"], 1);
  }
  EXPECT_TRUE(TableStore::numbered(json(3)).empty());
}

}  // namespace
