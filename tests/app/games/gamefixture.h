#pragma once
// What the frame's tests stand the overlays on: an ad manager that records its requests, a
// floor screen that records how it was entered, and a minimal game on the frame whose board
// is one target to tap.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ads/oemmanager.h"
#include "core/sceneparams.h"
#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "tests/support/player.h"

namespace games_test {

// Records every show; answers at once, or keeps the completion for the test to call.
class RecordingAds : public pawlette::AdsManagerInterface {
 public:
  struct Request {
    std::string type, placement;
  };
  void init() override {}
  void show(std::string_view type, std::string_view placement, std::function<void()> callback) override {
    requests.push_back({std::string(type), std::string(placement)});
    if (answerAtOnce) {
      if (callback) callback();
    } else {
      pending.push_back(std::move(callback));
    }
  }
  void hide() override {}

  bool answerAtOnce = true;
  std::vector<Request> requests;
  std::vector<std::function<void()>> pending;
};

// Puts a recording ad manager in place of the app's.
inline RecordingAds& installRecordingAds() {
  auto ads = std::make_unique<RecordingAds>();
  auto& ref = *ads;
  pawlette::gAdsManager = std::move(ads);
  return ref;
}

// A screen as far as these tests need it (the floor screen, the jigsaw board): how it was
// entered.
struct FloorEntry {
  int entries = 0;
  pawlette::SceneParams params;
};

class StandInFloor : public engine::Scene {
 public:
  explicit StandInFloor(std::shared_ptr<FloorEntry> entry) : entry_(std::move(entry)) {}
  void create(const engine::SceneEvent& event) override {
    ++entry_->entries;
    if (const auto* p = event.param<pawlette::SceneParams>()) entry_->params = *p;
  }

 private:
  std::shared_ptr<FloorEntry> entry_;
};

inline std::shared_ptr<FloorEntry> registerStandIn(testing_support::Player& player, const std::string& scene) {
  auto entry = std::make_shared<FloorEntry>();
  player.registerScene(scene, [entry] { return std::make_unique<StandInFloor>(entry); });
  return entry;
}

inline std::shared_ptr<FloorEntry> registerStandInFloor(testing_support::Player& player) {
  return registerStandIn(player, "scenes.floor");
}
// A run of the app for one game scene T, with the stand-in floor: opens a door of the game
// and chooses a level in its popup, as the floor screen and the child do.
template <class T>
struct GameRun {
  std::unique_ptr<testing_support::Player> player;
  std::shared_ptr<FloorEntry> floor;

  explicit GameRun(testing_support::PlayerOptions options = {})
      : player(std::make_unique<testing_support::Player>(options)), floor(registerStandInFloor(*player)) {}
  T& play(int door, int level) {
    player->open(T::kName, {.doorId = door}, 300);
    EXPECT_TRUE(player->chooseLevel(level)) << player->describe();
    return *player->template sceneAs<T>();
  }
};

// A game of floor 1 (default door 4, unless given another frame) whose board is one target:
// a tap on it wins the level. Its drag hint shows on the levels the frame names.
class TargetGame : public engine::Scene {
 public:
  static constexpr const char* kName = "games.test.target";

  static pawlette::GameFrameSpec spec() {
    pawlette::GameFrameSpec s;
    s.floorId = 1;
    s.defaultDoor = 4;
    s.background = "games/crosswords/resource/background.png";
    s.characters = {{"Tarko_04", 0.7, -0.7, 500, 350}};
    s.panelOffset = 210;
    s.hint = pawlette::HintKind::Drag;
    s.hintWhen = pawlette::HintWhen::LevelOne;
    return s;
  }

  explicit TargetGame(pawlette::GameFrameSpec spec = TargetGame::spec())
      : pFrame(*this, std::move(spec), [this](int level) { startPuzzle(level); }) {}

  pawlette::GameFrame pFrame;
  int builds = 0;
  int hits = 0;
  std::vector<int> levels;

  void create(const engine::SceneEvent& e) override { pFrame.create(e); }
  void show(const engine::SceneEvent& e) override { pFrame.show(e); }
  void hide(const engine::SceneEvent& e) override { pFrame.hide(e); }
  void destroy() override { pFrame.destroy(); }

  void startPuzzle(int level) {
    auto& board = pFrame.beginLevel(level);
    ++builds;
    levels.push_back(level);
    const engine::Point c = pFrame.centre();
    auto target = engine::RectShape::create(&board, 160, 160);
    target->name = "target";
    target->x = c.x - 300;
    target->y = c.y;
    target->addEventListener("tap", [this, at = engine::Point{target->x, target->y}](const engine::Event&) {
      if (pFrame.inputLocked()) return true;
      ++hits;
      pFrame.right(at);
      pFrame.win();
      return true;
    });
    if (pFrame.hintDue()) {
      pFrame.newDragHint({.from = {c.x, c.y}, .to = pawlette::HintPoint{c.x - 300, c.y}});
      pFrame.startHint();
    }
  }
};

inline void registerTargetGame(testing_support::Player& player, pawlette::GameFrameSpec spec = TargetGame::spec()) {
  player.registerScene(TargetGame::kName, [spec] { return std::make_unique<TargetGame>(spec); });
}

}  // namespace games_test
