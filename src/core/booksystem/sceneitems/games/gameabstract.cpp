/*
 * Runs the frame that the in-page games share: building the area and its buttons, choosing
 * puzzles, counting iterations and reporting answers as events on the display group. Control goes
 * from startGame, through the play button when there is one, to nextIteration; goodAnswer then
 * leads to the next iteration or to the end. Delayed steps go through after, which ties them to
 * the game's life, so that a new start or the teardown can drop them. The game has to be owned by
 * a shared_ptr, because the callbacks reach it through weak_from_this.
 */
#include "core/booksystem/sceneitems/games/gameabstract.h"

#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/coreinit.h"
#include "core/libs/tablehelper.h"
#include "core/libs/xmlparser.h"
#include "core/pressfeel.h"
#include "core/soundmanager.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

bool swallow(const engine::Event&) { return true; }

}  // namespace

engine::DisplayObjectPtr GameAbstract::build(const std::string& id, const XmlNode& element,
                                             const std::string& resourcePath, engine::BaseDir basePath,
                                             const SceneItemPtr& parentItem) {
  return beforeBuild(id, element, resourcePath, basePath, parentItem);
}

engine::GroupPtr GameAbstract::beforeBuild(const std::string& id, const XmlNode& element,
                                           const std::string& resourcePath, engine::BaseDir basePath,
                                           const SceneItemPtr& parentItem) {
  pId = id;
  // Kept as a plain pointer and read again at each start for the puzzles, so the element has to
  // outlive the game.
  pItemXML = &element;
  pResourcePath = resourcePath;
  pBasePath = basePath;
  pParentItem = parentItem;
  pWidth = numberAttr(element, "width", kAreaWidth);
  pHeight = numberAttr(element, "height", kAreaHeight);

  pDisplayGroup = engine::Group::create();
  pGameGroup = engine::Group::create(pDisplayGroup.get());
  // Centred on the game area itself rather than on whatever its content spans, so a piece
  // dragged past an edge does not shift the whole game.
  pGameGroup->anchorChildren = true;
  pGameGroup->setPivot({pWidth / 2, pHeight / 2});
  auto area = engine::RectShape::create(pGameGroup.get(), pWidth, pHeight);
  area->x = pWidth / 2;
  area->y = pHeight / 2;
  area->visible = false;

  if (const XmlNode* check = element.child("checkbutton")) buildCheckButton(*check);
  if (const XmlNode* play = element.child("playbutton")) buildPlayButton(*play);
  loadSoundHandlers();
  // A missing count or one below 1 leaves pIterations as it was; a fraction is cut, so 2.7 gives
  // 2.
  if (const auto iterations = numberAttr(element, "iterations"); iterations && *iterations >= 1)
    pIterations = static_cast<int>(*iterations);
  return pDisplayGroup;
}

void GameAbstract::buildCheckButton(const XmlNode& element) {
  pCheckButton = std::make_shared<SceneItemElasticButton>();
  auto object = pCheckButton->build("checkbutton", element, kCommonFolder, pBasePath, nullptr);
  if (!object) {
    // With no button object the item is dropped too, so a set pCheckButton means that the button
    // is on show.
    pCheckButton.reset();
    return;
  }
  object->x = numberAttr(element, "left", 0);
  object->y = numberAttr(element, "top", 0);
  // The distances from the device's edges are applied after left and top, so where both are given
  // the edge decides.
  if (auto d = numberAttr(element, "fromdeviceleft")) fromDeviceLeft(*object, *d);
  if (auto d = numberAttr(element, "fromdeviceright")) fromDeviceRight(*object, *d);
  if (auto d = numberAttr(element, "fromdevicetop")) fromDeviceTop(*object, *d);
  if (auto d = numberAttr(element, "fromdevicebottom")) fromDeviceBottom(*object, *d);
  pGameGroup->insert(object);
  // The game owns the button and the button owns this callback, so a strong pointer here would
  // keep both alive for good.
  std::weak_ptr<SceneItem> self = weak_from_this();
  pCheckButton->setCallback([self] {
    if (auto game = std::static_pointer_cast<GameAbstract>(self.lock())) game->checkResult();
  });
}

void GameAbstract::buildPlayButton(const XmlNode& element) {
  // Created after pGameGroup in the same parent, so the overlay lies in front of the game. Its
  // group is set up with the same size and pivot as the game area, which keeps the two aligned.
  pBlackBg = engine::Group::create(pDisplayGroup.get());
  pBlackBg->anchorChildren = true;
  pBlackBg->setPivot({pWidth / 2, pHeight / 2});
  auto shade = engine::RectShape::create(pBlackBg.get(), pWidth, pHeight);
  shade->x = pWidth / 2;
  shade->y = pHeight / 2;
  shade->fill = engine::Color{0, 0, 0, 1};
  shade->alpha = kOverlayAlpha;
  // Answering true marks the event as handled, so a press on the shade is not passed on to the
  // pieces beneath it.
  shade->addEventListener("touch", swallow);
  shade->addEventListener("tap", swallow);

  const std::string file = kCommonFolder + std::string(element.text());
  const auto path = engine::rt().files().pathFor(file, pBasePath);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) engine::log::write("[GAME ABSTRACT] - Missing play button " + file + " at item " + pId);
  const double w = numberAttr(element, "width", 0), h = numberAttr(element, "height", 0);
  if (texture) pPlayButton = engine::Image::fromTexture(pBlackBg.get(), std::move(texture), w, h);
  else pPlayButton = engine::RectShape::create(pBlackBg.get(), w, h);  // still a button, unseen
  pPlayButton->x = numberAttr(element, "left", 0);
  pPlayButton->y = numberAttr(element, "top", 0);
  std::weak_ptr<SceneItem> self = weak_from_this();
  pPlayButton->addEventListener("touch", [self](const engine::Event& e) {
    auto game = std::static_pointer_cast<GameAbstract>(self.lock());
    return game ? game->onTouchPlayButton(e) : true;
  });
  pPlayButton->addEventListener("tap", swallow);
}

void GameAbstract::loadSoundHandlers() {
  const XmlNode* sound = pItemXML ? pItemXML->child("sound") : nullptr;
  if (!sound) return;
  auto& audio = engine::rt().audio();
  for (const XmlNode* file : sound->children("file")) {
    const auto id = file->attr("id");
    if (!id) continue;
    // A file with its own `path` is one of the game's own, even when marked common.
    const bool common = file->attr("iscommonresource") == "1" && !file->hasAttr("path");
    // When an id comes twice the later file wins, and the earlier handle is released before it is
    // replaced. If the new file fails to load the id is erased, so playSound stays silent instead
    // of using a released handle.
    if (auto old = pSoundHandlers.find(*id); old != pSoundHandlers.end()) audio.release(old->second);
    if (const auto handle = audio.load(filePath(std::string(file->text()), common), pBasePath))
      pSoundHandlers[*id] = handle;
    else pSoundHandlers.erase(*id);
  }
}

// Uses the same test for common files as loadSoundHandlers; the two have to change together, or
// the list would name other paths than the game loads.
std::vector<std::string> GameAbstract::baseFiles(const XmlNode& item, const std::string& folder) {
  std::vector<std::string> files;
  if (const XmlNode* sound = item.child("sound"))
    for (const XmlNode* file : sound->children("file")) {
      const bool common = file->attr("iscommonresource") == "1" && !file->hasAttr("path");
      files.push_back((common ? std::string(kCommonFolder) : folder) + std::string(file->text()));
    }
  if (const XmlNode* play = item.child("playbutton")) files.push_back(kCommonFolder + std::string(play->text()));
  if (const XmlNode* check = item.child("checkbutton")) files.push_back(kCommonFolder + itemFileName(*check));
  return files;
}

void GameAbstract::showGameCompleted() const {
  auto& scenes = engine::rt().scenes();
  if (!scenes.hasScene(kGameCompletedOverlay)) {
    engine::log::write(std::string("[GAME ABSTRACT] - No overlay ") + kGameCompletedOverlay + " to show at item " + pId);
    return;
  }
  engine::SceneOptions options;
  options.effect = engine::Effect::Fade;
  options.time = 300;
  scenes.showOverlay(kGameCompletedOverlay, options);
}

std::string GameAbstract::filePath(const std::string& fileName, bool common) const {
  return (common ? std::string(kCommonFolder) : pResourcePath) + fileName;
}

void GameAbstract::playSound(const std::string& id) const {
  if (auto it = pSoundHandlers.find(id); it != pSoundHandlers.end()) engine::rt().audio().play(it->second);
}

// Runs fn once after the delay, unless the game is gone or its timers were cancelled by then. The
// game is held by a strong pointer while fn runs, which is why callers may capture a plain this.
void GameAbstract::after(double ms, std::function<void()> fn) {
  std::weak_ptr<SceneItem> self = weak_from_this();
  // The timer's id is known only once performWithDelay returns, yet the callback needs it, so both
  // share this cell.
  auto id = std::make_shared<engine::TimerId>(0);
  *id = engine::rt().timers().performWithDelay(ms, [self, id, fn = std::move(fn)] {
    auto game = std::static_pointer_cast<GameAbstract>(self.lock());
    if (!game) return;
    // Taken out before fn runs, as fn may start a wait of its own or cancel the ones still
    // pending.
    game->pTimers.erase(*id);
    fn();
  });
  pTimers.insert(*id);
}

void GameAbstract::cancelTimers() {
  // The game may be torn down after the runtime has ended; then there is no timer service to ask
  // and only the set is emptied.
  if (engine::Runtime::hasCurrent())
    for (const auto id : pTimers) engine::rt().timers().cancel(id);
  pTimers.clear();
}

void GameAbstract::beginGame(std::optional<int> level) {
  // A game started again begins afresh: the waits of the game before are dropped.
  cancelTimers();

  // The level is set before the puzzles are read, as they are picked by it. The start event goes
  // out with the level and the puzzles in place.
  setLevel(level);
  getXMLPuzzles();
  dispatchStartGameEvent();
  pIteration = 0;
}

void GameAbstract::startGame(std::optional<int> level, bool noLog) {
  beginGame(level);
  (void)noLog;  // this system has no analytics service to tell
  // With a play button nothing more happens until it is touched, and customStartGame is not asked.
  // Without one, customStartGame returning true means that it has taken over the start.
  if (pPlayButton) {
    pBlackBg->visible = true;
    auto& tweens = engine::rt().tweens();
    // A tween left from an earlier start or press would go on changing the scale set below. The
    // button then waits 500 ms and grows for 700 ms, so it has its full size after 1200 ms.
    tweens.cancel(pPlayButton.get());
    pPlayButton->xScale = pPlayButton->yScale = 0.0001;
    engine::TweenSpec grow;
    grow.xScale(1).yScale(1).ms(700).after(500).ease(engine::easing::outElastic);
    tweens.to(pPlayButton, grow);
  } else if (!customStartGame()) {
    nextIteration();
  }
}

void GameAbstract::dispatchStartGameEvent() {
  engine::Event event("startgame");
  event.set("level", pLevel.value_or(1));
  event.set("module", pGameModule);
  if (const auto& book = gBookServices.bookManager) {
    event.set("sceneName", book->getCurrentSceneName().value_or(""));
    event.set("book", book->pId);
  }
  if (pDisplayGroup) pDisplayGroup->dispatchEvent(event);
}

void GameAbstract::getXMLPuzzles() {
  pXMLPuzzles.clear();
  pIndex = 0;
  const XmlNode* puzzles = pItemXML ? pItemXML->child("puzzles") : nullptr;
  if (!puzzles) return;
  const auto all = puzzles->children("puzzle");
  // A lone puzzle is used at every level, whatever level it names. Otherwise only those of the
  // current level are kept, a missing level counting as 1: of the levels 1, 1 and 2, level 2 keeps
  // just the last.
  if (all.size() == 1) {
    pXMLPuzzles = all;
  } else {
    for (const XmlNode* puzzle : all)
      if (numberAttr(*puzzle, "level", 1) == pLevel.value_or(1)) pXMLPuzzles.push_back(puzzle);
  }
  if (pItemXML->attr("random") == "1" && pXMLPuzzles.size() > 1) pXMLPuzzles = tablehelper::unsortTable(pXMLPuzzles);
}

void GameAbstract::beforeNextIteration() {
  ++pIteration;
  if (pXMLPuzzles.empty()) {
    pCurrentPuzzle = nullptr;
    return;
  }
  // pIndex is 1-based, with 0 before the first puzzle, and wraps round on its own while pIteration
  // keeps counting. Three puzzles over five iterations are played as 1, 2, 3, 1, 2.
  pIndex = pIndex >= pXMLPuzzles.size() ? 1 : pIndex + 1;
  pCurrentPuzzle = pXMLPuzzles[pIndex - 1];
}

// Gives the puzzle without touching pIndex or pCurrentPuzzle. It falls back to the first puzzle
// when no country is selected or none matches, and gives null only when the level has no puzzles,
// so callers have to allow for null.
const XmlNode* GameAbstract::puzzleForSelectedCountry() const {
  const auto& country = gBookServices.selectedCountry;
  if (country)
    for (const XmlNode* puzzle : pXMLPuzzles)
      if (puzzle->attr("id") == *country) return puzzle;
  if (pXMLPuzzles.empty()) {
    engine::log::write("[GAME ABSTRACT] - No puzzles for level " + std::to_string(pLevel.value_or(1)) + " at item " + pId);
    return nullptr;
  }
  engine::log::write("[GAME ABSTRACT] - No puzzle for the country " + country.value_or("(none)") + " at item " + pId +
                     ", playing the first");
  return pXMLPuzzles.front();
}

void GameAbstract::goodAnswer(std::optional<double> delayMs, bool quiet) {
  pGameFinished = true;
  if (pDisplayGroup) {
    engine::Event event("gameIterationOK");
    event.set("iteration", pIteration).set("maxiterations", pIterations);
    pDisplayGroup->dispatchEvent(event);
  }
  const double delay = delayMs.value_or(kAnswerDelayMs);
  // pIteration already counts the round being answered. With pIterations 3, good answers in rounds
  // 1 and 2 lead on and the one in round 3 completes the game. quiet leaves out the sound but
  // neither the events nor the delay.
  if (pIteration < pIterations) {
    if (!quiet) playSound("gameok");
    after(delay, [this] { nextIteration(); });
  } else {
    if (!quiet) playSound("gamecompleted");
    after(delay, [this] {
      // The group is looked at again when the wait is over, since afterDestroy drops it.
      if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameCompleted"));
    });
  }
}

// The iteration count does not move, and what follows is up to the callback; without one nothing
// is scheduled.
void GameAbstract::badAnswer(std::function<void()> callback, std::optional<double> delayMs) {
  pGameFinished = true;
  playSound("wrong");
  if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameKO"));
  if (gSoundManager) gSoundManager->stopVoiceOff();
  if (callback) after(delayMs.value_or(kAnswerDelayMs), std::move(callback));
}

bool GameAbstract::onTouchPlayButton(const engine::Event& event) {
  if (!pPlayButton) return true;
  auto& rt = engine::rt();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  if (phase == "began") {
    // With the focus set, the release comes to the button even when the finger has slid off it.
    // playFocused_ makes sure that a release counts only after a press that began here.
    rt.input().setFocus(pPlayButton, touchId);
    playFocused_ = true;
    rt.tweens().cancel(pPlayButton.get());
    // Drops a start still waiting from an earlier press, so that pressing again does not lead to
    // two iterations.
    cancelTimers();
    pressfeel::squash(*pPlayButton);
  } else if ((phase == "ended" || phase == "cancelled") && playFocused_) {
    rt.input().setFocus(nullptr, touchId);
    playFocused_ = false;
    rt.tweens().to(pPlayButton, pressfeel::springBack(1000));
    pBlackBg->visible = false;
    if (gSoundManager) gSoundManager->stopVoiceOff();
    // Released before any start (the overlay shows from the build on): the game starts at
    // level 1 first, so the iteration has its puzzles.
    if (!pLevel) beginGame(std::nullopt);
    // Queued after beginGame, which cancels all waits and would drop this one too. A cancelled
    // touch starts the game just as a finished one does.
    after(kPlayDelayMs, [this] { nextIteration(); });
  }
  return true;
}

void GameAbstract::destroyInstructions() {
  // Taken out of the member before it is called, so a call back into this method finds nothing to
  // run twice. The member is set to null because a moved-from function has no defined content.
  auto destroy = std::move(destroyInstructions_);
  destroyInstructions_ = nullptr;
  if (destroy) destroy();
  pInstructions.reset();
}

// Each step clears what it released, so a second call finds nothing left to do. Dropping the
// groups also tells the other methods that the game is over: they test pDisplayGroup before
// sending events, and pPlayButton before handling a touch.
void GameAbstract::afterDestroy() {
  if (engine::Runtime::hasCurrent()) engine::rt().tweens().cancelAll();
  destroyInstructions();
  cancelTimers();
  if (pCheckButton) pCheckButton->destroy();
  pCheckButton.reset();
  if (engine::Runtime::hasCurrent())
    for (const auto& [id, handle] : pSoundHandlers) engine::rt().audio().release(handle);
  pSoundHandlers.clear();
  if (pDisplayGroup) pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
  pGameGroup.reset();
  pBlackBg.reset();
  pPlayButton.reset();
}

}  // namespace pawlette
