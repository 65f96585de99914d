/*
 * Checks the list helpers: splitting text, shuffling, number ranges, merging, removal, picking an
 * unused number and writing tables as text. Positions and shuffled orders count from 1, so tests
 * subtract 1 before indexing a vector. Most shuffles draw from a Random passed in with a fixed
 * seed, which makes them repeatable; one passes none and relies on the running app's seed.
 */
#include "core/libs/tablehelper.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/testing.h"

namespace th = pawlette::tablehelper;
using Strings = std::vector<std::string>;

namespace {

TEST(TableHelper, Explode) {
  struct Case {
    const char* text;
    const char* separator;
    Strings pieces;
  };
  // Empty pieces are kept, so n separators give n + 1 pieces. Matching goes left to right without
  // overlap: ":::" split by "::" uses the first two colons and leaves "" and ":".
  const Case cases[] = {
      {"en,es", ",", {"en", "es"}}, {"a::b", "::", {"a", "b"}}, {"a,,b", ",", {"a", "", "b"}},
      {"a,", ",", {"a", ""}},       {"", ",", {""}},            {"a.b", ".", {"a", "b"}},  // plain text, not a pattern
      {"x", ",", {"x"}},            {":::", "::", {"", ":"}},
  };
  for (const auto& c : cases) EXPECT_EQ(th::explode(c.text, c.separator), c.pieces) << c.text << " by " << c.separator;
  EXPECT_EQ(th::explode("a,b", ""), std::nullopt);
}

TEST(TableHelper, ShufflesNeverGiveTheStartingOrder) {
  engine::Random random(7);
  EXPECT_EQ(th::unsortedTable(0, false, random), std::vector<int>{});
  EXPECT_EQ(th::unsortedTable(1, false, random), std::vector<int>{1});
  // The false argument forbids the starting order. For two elements that leaves only {2, 1}, while
  // for one element {1} still comes back, as there is no other order.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(th::unsortedTable(2, false, random), (std::vector<int>{2, 1}));

  std::set<std::vector<int>> seen;
  // With true the starting order is allowed, so both orders of two elements turn up.
  for (int i = 0; i < 200; ++i) seen.insert(th::unsortedTable(2, true, random));
  EXPECT_EQ(seen.size(), 2u);

  // Three elements: all five non-identity orders turn up, the identity never.
  seen.clear();
  for (int i = 0; i < 600; ++i) seen.insert(th::unsortedTable(3, false, random));
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_FALSE(seen.count({1, 2, 3}));

  for (int i = 0; i < 200; ++i) {
    auto order = th::unsortedTable(9, false, random);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Equality with 1 to 9 after sorting proves that no number is lost or doubled; the sorted list
    // is also the starting order, which the shuffle must differ from.
    EXPECT_EQ(sorted, th::consecutiveTable(1, 9));
    EXPECT_NE(order, sorted);
  }
}

TEST(TableHelper, ShufflesFollowTheRuntimeSeed) {
  // Each call builds and destroys its own app, so the second draw starts again from seed 42.
  auto draw = [] {
    engine::RuntimeOptions options;
    options.seed = 42;
    testing_support::HeadlessApp app(options);
    return th::unsortTable(Strings{"a", "b", "c", "d", "e"});
  };
  EXPECT_EQ(draw(), draw());
}

TEST(TableHelper, UnsortTable) {
  engine::Random random(3);
  EXPECT_EQ(th::unsortTable(Strings{"x"}, false, random), Strings{"x"});
  EXPECT_EQ(th::unsortTable(Strings{}, false, random), Strings{});
  // The rule concerns positions, not values: two equal strings are swapped and look unchanged.
  EXPECT_EQ(th::unsortTable(Strings{"s", "s"}, false, random), (Strings{"s", "s"}));
  EXPECT_EQ(th::unsortTable(Strings{"a", "b"}, false, random), (Strings{"b", "a"}));
  // Element i of the result is element p(i) of the list, for the order drawn with the same seed.
  engine::Random a(11), b(11);
  const Strings list = {"a", "b", "c", "d"};
  const auto order = th::unsortedTable(4, false, a);
  const auto shuffled = th::unsortTable(list, false, b);
  // An order value of 3 picks list[2], which is "c".
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shuffled[i], list[static_cast<size_t>(order[i] - 1)]);
}

TEST(TableHelper, ConsecutiveMergeRemove) {
  // Equal bounds give an empty list, not {1}. A missing start counts from 1, and a missing end
  // gives an empty list.
  EXPECT_EQ(th::consecutiveTable(1, 1), std::vector<int>{});
  EXPECT_EQ(th::consecutiveTable(3, 5), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(th::consecutiveTable(std::nullopt, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(th::consecutiveTable(2, std::nullopt), std::vector<int>{});

  std::vector<int> a = {1, 2};
  auto& merged = th::merge(a, {3});
  EXPECT_EQ(&merged, &a);
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));

  std::vector<int> list = {5, 6, 5};
  // Only the first match goes, and its position, counted from 1, is returned.
  EXPECT_EQ(th::removeItem(list, 5), 1u);
  EXPECT_EQ(list, (std::vector<int>{6, 5}));
  EXPECT_EQ(th::removeItem(list, 9), std::nullopt);
  EXPECT_EQ(th::getLength(std::map<std::string, int>{{"a", 1}, {"b", 2}}), 2u);
}

TEST(TableHelper, RandomNotRepeated) {
  engine::Random random(5);
  // The pick comes from 1 to 4 without the listed numbers, which leaves just 3; when nothing is
  // left the result is nullopt.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(th::randomNotRepeated({1, 2, 4}, 4, random), 3);
  EXPECT_EQ(th::randomNotRepeated({1, 2}, 2, random), std::nullopt);
}

TEST(TableHelper, ToString) {
  EXPECT_EQ(th::tostring(std::vector<int>{1, 2}), "{1,2}");
  // A key that is not a plain name goes in brackets and quotes. The map's own order puts "two
  // words" before "x".
  EXPECT_EQ(th::tostring(std::map<std::string, std::string>{{"x", "a"}, {"two words", "b"}}), "{[\"two words\"]=\"b\",x=\"a\"}");
  EXPECT_EQ(th::tostring(std::map<int, bool>{{3, true}}), "{[3]=true}");
  // Numbered keys from 1 up to the first gap are the list part, written bare and first.
  EXPECT_EQ(th::tostring(std::map<int, std::string>{{-1, "m"}, {1, "a"}, {2, "b"}, {4, "d"}}), "{\"a\",\"b\",[-1]=\"m\",[4]=\"d\"}");
  EXPECT_EQ(th::tostring(std::vector<Strings>{{"a\nb"}, {}}), "{{\"a\\nb\"},{}}");
  // Text holding double quotes is wrapped in single ones; when it holds both kinds, double quotes
  // are used and the inner ones escaped.
  EXPECT_EQ(th::tostring("say \"hi\""), "'say \"hi\"'");
  EXPECT_EQ(th::tostring("it's \"x\""), "\"it's \\\"x\\\"\"");
  EXPECT_EQ(th::tostring(1.5), "1.5");
}

}  // namespace
