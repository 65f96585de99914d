// The monkey on the whole app for a few seeds, and the monkey's own eye: each fault it must
// catch, planted in a screen of its own, is caught and named.
#include "tests/monkey/monkey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/libs/navigationbuttons/backbutton.h"
#include "core/coreinit.h"
#include "engine/runtime/runtime.h"

namespace {

std::string describe(const monkey::Report& r) {
  std::string out = r.device + "; " + r.failure.value_or("no fault") + "\n";
  for (const auto& e : r.lastEvents) out += "  " + e + "\n";
  return out;
}

TEST(Monkey, AFewSeedsOverTheWholeAppFindNothing) {
  for (uint32_t seed : {11u, 12u, 13u}) {
    const auto report = monkey::run({.seed = seed, .events = 500});
    EXPECT_FALSE(report.failure) << "seed " << seed << ": " << describe(report);
    // A run that stops early reports fewer events.
    EXPECT_EQ(report.events, 500);
    // Without this, a run that never got past its first screens would pass as free of faults.
    EXPECT_GE(report.screens.size(), 4u) << describe(report);
  }
}

// A screen that runs one thing every frame.
class EveryFrame : public engine::Scene {
 public:
  explicit EveryFrame(std::function<void(EveryFrame&)> each) : each_(std::move(each)) {}
  void create(const engine::SceneEvent&) override {
    // The listener holds this, so it must not outlive the scene. The scene's view group is given
    // as its owner.
    engine::rt().addFrameListener([this](double) { each_(*this); }, engine::OwnerRef(viewGroup()));
  }

 private:
  std::function<void(EveryFrame&)> each_;
};

engine::SceneManager::Factory everyFrame(std::function<void(EveryFrame&)> each) {
  // Each scene gets its own copy of the function, so the factory can be called again when the
  // scene is reopened.
  return [each] { return std::make_unique<EveryFrame>(each); };
}

// Each planted scene is both registered and opened first, so the run begins on the fault and has
// 400 events to report it. The message must hold the expected words and the scene's name, which
// where() adds.
TEST(Monkey, CatchesEachFaultPlantedInAScreen) {
  struct Planted {
    std::string scene;
    engine::SceneManager::Factory factory;
    std::string caught;
    // Only the default: the "leads nowhere" case replaces it with "jump" alone, since that fault
    // shows only when back is pressed.
    std::set<std::string> without = {"back", "jump"};  // so the monkey stays on the screen
  };
  const std::vector<Planted> faults = {
      {"scenes.test.throws", everyFrame([](EveryFrame&) { throw std::runtime_error("planted"); }), "a frame threw: planted"},
      {"scenes.test.blocked", everyFrame([](EveryFrame&) { engine::rt().input().setBlocked(true); }),
       "touches stay blocked"},
      {"games.test.shut",
       everyFrame([](EveryFrame& s) {
         // The function runs every frame, but the shield it adds is a child of the view, so later
         // frames return here and there is only ever one.
         if (!s.view().children().empty()) return;
         // A game's shield: in front of everything, taking every touch.
         auto shield = engine::RectShape::create(&s.view(), 4000, 4000);
         shield->name = "inputshield";
         shield->addEventListener("touch", [](const engine::Event&) { return true; });
         shield->addEventListener("tap", [](const engine::Event&) { return true; });
       }),
       "the game's input stays shut"},
      {"scenes.test.restless",
       everyFrame([](EveryFrame&) { pawlette::gotoScene("scenes.test.restless", pawlette::SceneParams{}, 300); }),
       "a scene change never finishes"},
      {"scenes.test.nowhere",
       everyFrame([](EveryFrame&) { pawlette::gBackButton->pDisplayGroup->visible = true; }), "leads nowhere",
       {"jump"}},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.scene);
    const auto report = monkey::run({.seed = 5, .events = 400, .extraScenes = {{f.scene, f.factory}},
                                     .firstScene = f.scene, .without = f.without});
    // Stops the test here if nothing was caught, because the next lines read the failure's text.
    ASSERT_TRUE(report.failure) << describe(report);
    EXPECT_THAT(*report.failure, ::testing::HasSubstr(f.caught)) << describe(report);
    EXPECT_THAT(*report.failure, ::testing::HasSubstr(f.scene)) << "the fault names the screen";
  }
}

}  // namespace
