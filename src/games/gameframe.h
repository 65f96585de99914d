#pragma once
// The frame every game scene stands in. A game scene owns one GameFrame and forwards its
// create, show, hide and destroy to it; the frame then does everything the games share:
//
// - the door, from the scene parameter doorId (a whole number 1..10, else the scene's default);
// - the floor's background, the translucent white panel (and the jigsaw tray band) and the
//   character(s), with the standard right and wrong feedback;
// - the level popup at show "will" (after purging the hidden scenes), whose choice calls the
//   game's startPuzzle(level); beginLevel() inside startPuzzle tears the previous level down
//   and gives a fresh board group;
// - the gesture hint of the level, one at a time;
// - the win: win() shuts input off (the board no longer gets touches and inputLocked() says
//   so), and 1000 ms later opens "games.gamecompleted", which records the level and leads
//   back into the same scene through the popup, or out to the floor;
// - destroy: the win timer, characters, hint and app-wide listeners go; the jigsaw family
//   also cancels every tween of the app.
//
// The callbacks the frame hands to the overlays hold the scene weakly: a level chosen after
// the scene has gone (an advert that closes late) builds nothing.
//
// Usage, in a game scene:
//
//   class MyGame : public engine::Scene {
//     GameFrame pFrame{*this, GameFrameSpec::forScene("games.my.game"), [this](int l) { startPuzzle(l); }};
//     void create(const engine::SceneEvent& e) override { pFrame.create(e); /* level-free content */ }
//     void show(const engine::SceneEvent& e) override { pFrame.show(e); }
//     void hide(const engine::SceneEvent& e) override { pFrame.hide(e); }
//     void destroy() override { pFrame.destroy(); }
//     void startPuzzle(int level) {
//       engine::Group& board = pFrame.beginLevel(level);
//       ... build the level into board; on a right answer pFrame.right(where); on the last one
//       pFrame.win(); on a wrong one pFrame.wrong(); ignore touches while pFrame.inputLocked() ...
//     }
//   };
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/factories/spineobject.h"
#include "core/libs/instructions/accelerometerinstructions.h"
#include "core/libs/instructions/draginstructions.h"
#include "core/libs/instructions/tapinstructions.h"
#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/particles/emitter.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"

namespace pawlette {

// A character of a game scene: skeleton name in "resource/common/characters/", scale, and
// position relative to the content centre.
struct GameCharacter {
  std::string name;
  double xScale = 1, yScale = -1;
  double dx = 0, dy = 0;
};

enum class HintKind { None, Tap, Drag, Tilt };
// Which levels show the hint.
enum class HintWhen { DoorOneLevelOne, LevelOne, EveryLevel };

struct GameFrameSpec {
  int floorId = 1;
  int defaultDoor = 1;
  std::string background;  // resource path of the 1332 x 960 background; empty: none
  std::vector<GameCharacter> characters;
  std::optional<double> panelOffset;  // N: the white panel reaches x = cx + N; none: no panel
  bool trayBand = false;              // the jigsaw tray's band, centred on x = cx + 331
  HintKind hint = HintKind::None;
  HintWhen hintWhen = HintWhen::LevelOne;
  bool opensPopup = true;             // false: the scene opens the popup itself, or never
  bool cancelsAllTweensOnDestroy = false;  // the jigsaw family

  // The row of the game scene table for a registered game scene name; an unknown name gets
  // a bare frame (floor 1, door 1, nothing drawn) and a log line.
  static GameFrameSpec forScene(std::string_view scene);
};

class GameFrame {
 public:
  static constexpr double kWinDelayMs = 1000;
  static constexpr double kFeedbackMix = 0.3;
  static constexpr double kTrayBandX = 331, kTrayBandWidth = 205 * 0.88;

  // startPuzzle builds the level given; it is the callback of the popup and of the
  // game-completed overlay.
  GameFrame(engine::Scene& scene, GameFrameSpec spec, std::function<void(int level)> startPuzzle);
  ~GameFrame();
  GameFrame(const GameFrame&) = delete;
  GameFrame& operator=(const GameFrame&) = delete;

  // The scene's steps.
  void create(const engine::SceneEvent& event);
  void show(const engine::SceneEvent& event);
  void hide(const engine::SceneEvent& event);
  void destroy();

  // Opens "games.levelpopup" for this door (the frame does it at show "will" unless its
  // game's row sets opensPopup to false).
  void openLevelPopup();

  // The start of startPuzzle: remembers the level, removes the previous level's board and
  // hint, forgets a pending win, turns input back on and gives a new, empty board group in
  // front of the scene's content.
  engine::Group& beginLevel(int level);
  engine::Group* board() const { return pBoard.get(); }
  const engine::GroupPtr& boardGroup() const { return pBoard; }

  int floor() const { return pSpec.floorId; }
  int door() const { return pDoor; }
  int level() const { return pLevel; }
  const GameFrameSpec& spec() const { return pSpec; }
  engine::Point centre() const;

  // Standard feedback. Right: effect "gameok", every character "ok" then "idle", and a star
  // burst at `at` in the board's coordinates when given. Wrong: effect "gamesnap", every
  // character "wrong" then "idle".
  void right(std::optional<engine::Point> at = std::nullopt);
  void wrong();
  // Every character plays the animation once and then loops "idle", both with the blend
  // given (none: at once).
  void animateCharacters(const std::string& animation, std::optional<double> mix = kFeedbackMix);
  // A star burst inserted into parent at (x, y) of its coordinates.
  engine::EmitterPtr stars(engine::Group& parent, engine::Point at);

  // The win path: input off at once, then after 1000 ms the game-completed overlay. The
  // game gives its final right feedback itself.
  void win();
  bool inputLocked() const { return pInputLocked; }
  bool winPending() const { return pWinTimer != 0 && engine::rt().timers().active(pWinTimer); }

  // Hints. hintDue() says whether the game's hint (its row's hint and hintWhen) belongs to the
  // current door and level.
  // Each new* replaces the current hint; it is made for this floor, in the board unless the
  // options name a parent, and is not started.
  bool hintDue() const;
  TapInstructions& newTapHint(TapInstructionsOptions options = {});
  DragInstructions& newDragHint(DragInstructionsOptions options);
  AccelerometerInstructions& newTiltHint(AccelerometerInstructionsOptions options = {});
  bool hasHint() const { return pTapHint || pDragHint || pTiltHint; }
  void startHint();
  void hideHint();
  void destroyHint();
  TapInstructions* tapHint() const { return pTapHint.get(); }
  DragInstructions* dragHint() const { return pDragHint.get(); }
  AccelerometerInstructions* tiltHint() const { return pTiltHint.get(); }

  // App-wide listeners and frame listeners of the scene, removed at destroy.
  void addAppListener(std::string name, engine::Listener listener);
  void addFrameListener(std::function<void(double dtMs)> fn);

  // The level builder the overlays are given: calls startPuzzle while this frame lives.
  std::function<void(int level)> levelCallback() const;

  engine::ImagePtr pBackground;
  std::shared_ptr<engine::RectShape> pPanel, pTrayBand;
  std::vector<SpineObjectPtr> pCharacters;

 private:
  void cancelWinTimer();
  void openGameCompleted();
  // Ends the current hint; where the next goes: the group given, else the board.
  engine::Group* hintParent(engine::Group* given);

  engine::Scene& scene_;
  GameFrameSpec pSpec;
  // Shared with the overlays' callbacks only weakly; dropped at destroy.
  std::shared_ptr<std::function<void(int)>> builder_;
  int pDoor = 1;
  int pLevel = 1;
  engine::GroupPtr pBoard;
  std::shared_ptr<engine::RectShape> pShield;  // in front of the board while input is off
  bool pInputLocked = false;
  engine::TimerId pWinTimer = 0;
  std::unique_ptr<TapInstructions> pTapHint;
  std::unique_ptr<DragInstructions> pDragHint;
  std::unique_ptr<AccelerometerInstructions> pTiltHint;
  std::vector<engine::ListenerId> appListeners_;
  std::vector<engine::FrameListenerId> frameListeners_;
  bool destroyed_ = false;
};

}  // namespace pawlette
