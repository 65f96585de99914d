#pragma once
// The base of every in-page activity of a book: a scene item of the type "game" whose
// `gamemodule` names the activity (games/games.cpp lists them). The base builds the game
// area (width x height, 1332 x 960 by default), the optional check button and play overlay,
// loads the item's sounds by id, chooses the puzzles of the level, counts the iterations and
// reports progress by events on pDisplayGroup, which book rules can listen to:
//   "startgame"        level, sceneName, module, book
//   "gameIterationOK"  iteration, maxiterations
//   "gameKO"           (none)
//   "gameCompleted"    (none)
//
// An activity derives from it and provides:
// - build: calls beforeBuild first, adds its content to pGameGroup (in game-area units,
//   0..width by 0..height), returns what beforeBuild returned;
// - nextIteration: calls beforeNextIteration first, then lays out the new iteration;
// - checkResult (the check button), when it has one;
// - destroy: its own release, ending with afterDestroy.
// It judges an iteration with goodAnswer or badAnswer and waits through after(), whose
// timers the game owns: all of them are cancelled when a game starts, when the play button
// is pressed and when the game is destroyed, so no wait of an earlier game runs late.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/booksystem/actiontarget.h"
#include "core/booksystem/sceneitems/sceneitem.h"
#include "engine/audio/audio.h"
#include "engine/display/display.h"
#include "engine/time/timers.h"

namespace pawlette {

class SceneItemElasticButton;

class GameAbstract : public SceneItem, public ActionTarget {
 public:
  static constexpr const char* kCommonFolder = "resource/common/";
  static constexpr double kAreaWidth = 1332, kAreaHeight = 960;
  static constexpr int kIterations = 5;
  static constexpr double kAnswerDelayMs = 2500;
  static constexpr double kPlayDelayMs = 1000;
  static constexpr double kOverlayAlpha = 0.85;
  static constexpr const char* kGameCompletedOverlay = "scenes.gamecompleted";

  GameAbstract() { pType = "game"; }

  // SceneItem: the base's own build and release, for an activity that adds nothing.
  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void destroy() override { afterDestroy(); }

  // ActionTarget: the action "startGame" passes no level.
  void startGame(std::optional<int> level) override { startGame(level, false); }

  // Hooks of the activity.
  virtual void nextIteration() { beforeNextIteration(); }
  // The check button's judgement; the base's does nothing.
  virtual void checkResult() {}
  // Run instead of the first nextIteration when there is no play button; false: none.
  virtual bool customStartGame() { return false; }

  // What the base provides.
  engine::GroupPtr beforeBuild(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                               engine::BaseDir basePath, const SceneItemPtr& parentItem);
  void startGame(std::optional<int> level, bool noLog);
  void dispatchStartGameEvent();
  void setLevel(std::optional<int> level) { pLevel = level.value_or(1); }
  void getXMLPuzzles();
  void beforeNextIteration();
  void goodAnswer(std::optional<double> delayMs = std::nullopt, bool quiet = false);
  void badAnswer(std::function<void()> callback = nullptr, std::optional<double> delayMs = std::nullopt);
  void loadSoundHandlers();
  bool onTouchPlayButton(const engine::Event& event);
  void afterDestroy();

  // The files of the base's children of a game item (sounds, play and check buttons), given
  // the item's resource folder: what the pack's validator looks for.
  static std::vector<std::string> baseFiles(const XmlNode& item, const std::string& folder);
  // The activity's own files beyond those; each activity hides this with its own.
  static std::vector<std::string> files(const XmlNode&, const std::string&) { return {}; }
  // Opens the overlay "scenes.gamecompleted" with a 300 ms fade; without one registered,
  // a log line and nothing else.
  void showGameCompleted() const;

  // Plays one of the item's sounds by id once; an id the item does not define is silent.
  void playSound(const std::string& id) const;
  // Runs fn after ms unless the game's timers are cancelled first.
  void after(double ms, std::function<void()> fn);
  void cancelTimers();
  // A file of the item: its resource folder (or the common one) in its base folder.
  std::string filePath(const std::string& fileName, bool common = false) const;
  // The puzzle of the level whose `id` is the selected country; without one (no country
  // selected, or none of the level's puzzles is that country's) the level's first, and a
  // log line. Null when the level has no puzzles.
  const XmlNode* puzzleForSelectedCountry() const;
  // Shows the gesture hint (or null to drop it), destroying the one before.
  template <class Hint>
  void setInstructions(std::shared_ptr<Hint> hint) {
    destroyInstructions();
    pInstructions = std::move(hint);
    if (pInstructions) destroyInstructions_ = [h = static_cast<Hint*>(pInstructions.get())] { h->destroy(); };
  }
  // Destroys the hint once and clears the field, so it is never destroyed twice.
  void destroyInstructions();

  std::string pResourcePath;
  engine::BaseDir pBasePath = engine::BaseDir::Resource;
  std::weak_ptr<SceneItem> pParentItem;
  std::string pGameModule = "abstract";
  std::optional<int> pLevel;
  std::map<std::string, engine::SoundHandle> pSoundHandlers;
  bool pGameFinished = false;
  engine::GroupPtr pGameGroup;
  double pWidth = kAreaWidth, pHeight = kAreaHeight;
  int pIterations = kIterations;
  int pIteration = 0;
  std::vector<const XmlNode*> pXMLPuzzles;
  size_t pIndex = 0;  // 1-based cursor into pXMLPuzzles; 0 before the first iteration
  const XmlNode* pCurrentPuzzle = nullptr;
  std::set<engine::TimerId> pTimers;
  engine::GroupPtr pBlackBg;
  engine::DisplayObjectPtr pPlayButton;
  std::shared_ptr<SceneItemElasticButton> pCheckButton;
  std::shared_ptr<void> pInstructions;

 private:
  // startGame's first steps: level, puzzles, "startgame", iteration 0.
  void beginGame(std::optional<int> level);
  void buildCheckButton(const XmlNode& element);
  void buildPlayButton(const XmlNode& element);
  std::function<void()> destroyInstructions_;
  bool playFocused_ = false;
};

}  // namespace pawlette
