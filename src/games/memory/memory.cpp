/*
 * Deals pairs of cards, turns them on taps and judges each second card. startPuzzle resets all
 * play state, then createPuzzle makes the cards, lays them out and grows them in. From then on
 * onTapCard drives the State machine, and flipCard and unFlipCards animate what it decides. Cards
 * are known by their index in pCards, which listeners, tweens and siblings hold, so the list must
 * keep its order during a level. One timer turns a wrong pair back, and it must be cancelled
 * whenever play moves on before it fires.
 */
#include "games/memory/memory.h"

#include <algorithm>

#include "core/config.h"
#include "core/coreinit.h"
#include "core/factories/advancedtext.h"
#include "core/libs/localize.h"
#include "core/libs/tablehelper.h"
#include "core/libs/xmlparser.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "games/gameart.h"

namespace pawlette {
namespace {

void log(const std::string& line) { engine::log::write("[MEMORY] " + line); }

std::string appLanguage() { return gConfig ? gConfig->getLanguage() : "en"; }

// Ignores case, but only the six-digit form counts: "#FFFFFF" is white, "#fff" is not.
bool isWhite(const std::string& colour) {
  std::string c = colour;
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return c == "#ffffff";
}

}  // namespace

MemoryScene::MemoryScene()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void MemoryScene::destroy() {
  cancelTimer();
  pFrame.destroy();
  // The runtime may already be gone here, and rt() is only asked for while one exists. The channel
  // is stopped before its sound is released.
  if (pChannelSound && engine::Runtime::hasCurrent()) {
    auto& audio = engine::rt().audio();
    audio.stop(kSoundChannel);
    audio.release(pChannelSound);
  }
  pChannelSound = 0;
}

void MemoryScene::cancelTimer() {
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void MemoryScene::startPuzzle(int level) {
  pFrame.beginLevel(level);
  // A mismatch timer left running from the last level would reset the state of the new one.
  cancelTimer();
  pCards.clear();
  pWon = false;
  pDealing = false;
  pState = State::AllDown;
  pFirst.reset();
  pSecond.reset();
  const auto document = XmlParser().loadFile(memory::kPuzzleFile);
  const auto puzzle = document ? memory::readPuzzle(*document, pFrame.door()) : std::nullopt;
  const memory::Grid grid = memory::gridFor(pFrame.door(), level);
  const int objects = puzzle ? static_cast<int>(puzzle->objects.size()) : 0;
  // createPuzzle takes one object for each pair, so fewer objects would make it read past the end
  // of the list.
  if (objects < grid.pairs()) {
    log("door " + std::to_string(pFrame.door()) + " has " + std::to_string(objects) + " objects, level needs " +
        std::to_string(grid.pairs()));
    return;
  }
  createPuzzle(*puzzle, grid);
}

bool MemoryScene::createPuzzle(const memory::Puzzle& puzzle, const memory::Grid& grid) {
  std::vector<int> order = tablehelper::consecutiveTable(1, static_cast<int>(puzzle.objects.size()));
  if (order.size() == 1) order = {1};
  // Shuffled before the pairs are taken, so a random puzzle with spare objects also varies which
  // ones appear. The order holds numbers from 1: with {3, 1, 2}, pair 1 uses objects[2].
  if (puzzle.random) order = tablehelper::unsortTable(order);
  for (int pair = 1; pair <= grid.pairs(); ++pair) {
    const memory::Object& object = puzzle.objects[static_cast<size_t>(order[static_cast<size_t>(pair - 1)] - 1)];
    const memory::Item& a = object.items.front();
    // An object with a single item gives the same item to both cards.
    const memory::Item& b = object.items.back();
    const size_t first = createCard(pair, a, true);
    const size_t second = createCard(pair, b, false);
    pCards[first].sibling = second;
    pCards[second].sibling = first;
    // Two cards of one picture say its name once, when the pair is found, instead of at each turn.
    const bool duplicate = object.items.size() == 1 && !a.isWord();
    pCards[first].isDuplicate = pCards[second].isDuplicate = duplicate;
  }
  // Must come before the cards are shrunk for the deal, because it measures the board's content
  // box to choose the scale.
  layOut(grid);
  // Deal: every card grows from nothing; play starts when the first has grown.
  pDealing = true;
  auto& tweens = engine::rt().tweens();
  for (size_t i = 0; i < pCards.size(); ++i) {
    auto& card = pCards[i];
    card.group->xScale = card.group->yScale = 0.0001;
    engine::TweenSpec grow;
    grow.xScale(1).yScale(1).ms(kDealMs).ease(engine::easing::outQuad);
    // All cards grow for the same time, so the first one's end opens play for the whole board.
    if (i == 0) grow.then([this] { pDealing = false; });
    tweens.to(card.group, std::move(grow));
  }
  pState = State::AllDown;
  if (pFrame.hintDue()) {
    // On the first card of pair 1, which is the first card made.
    const auto& target = *pCards.front().group;
    pFrame.newTapHint({.x = target.x, .y = target.y});
    pFrame.startHint();
  }
  return true;
}

size_t MemoryScene::createCard(int pair, const memory::Item& item, bool first) {
  Card card;
  card.pair = pair;
  card.group = engine::Group::create(pFrame.board());
  card.group->name = "card";
  card.back = gamePicture(card.group.get(), std::string(kFolder) + "cardback.png", kCard, kCard);
  if (card.back) card.back->name = "back";
  card.front = engine::Group::create(card.group.get());
  card.front->name = "front";
  if (auto face = gamePicture(card.front.get(), std::string(kFolder) + "cardfront.png", kCard, kCard))
    face->name = "face";
  if (item.speechfile) card.speechFile = *item.speechfile;
  if (item.audiofile) card.audioFile = kFolder + *item.audiofile;
  if (item.isWord())
    addWord(card, item, first);
  else
    addPicture(card, item);
  card.front->visible = false;
  // The listener keeps the index, not a reference: the card is moved into pCards below, and later
  // additions can move it again.
  const size_t index = pCards.size();
  card.group->addEventListener("tap", [this, index](const engine::Event&) {
    onTapCard(index);
    return true;
  });
  card.group->addEventListener("touch", [](const engine::Event&) { return true; });
  pCards.push_back(std::move(card));
  return index;
}

void MemoryScene::addWord(Card& card, const memory::Item& item, bool first) {
  const std::string app = appLanguage();
  const std::string language = first ? memory::firstCardLanguage(app) : app;
  const std::string colour = item.color.value_or("#ffffff");
  engine::TextOptions text;
  text.text = _ ? _->t(memory::translationKey(*item.text), language) : memory::translationKey(*item.text);
  text.font = "ChelseaMarket-Regular";
  text.fontSize = 24;
  // Child 0 is the card face when its picture loaded. The second word card takes the colour on its
  // face with white text, while the first takes it on the text.
  if (!first && !card.front->children().empty()) card.front->child(0)->tint = hex2rgb(colour);
  // White text gets a black outline to stand out.
  if (isWhite(colour)) {
    AdvancedTextOptions outlined;
    outlined.text = text;
    outlined.text.color = {1, 1, 1, 1};
    outlined.parent = card.front.get();
    outlined.stroke = AdvancedTextStroke{{0, 0, 0, 1}, 2};
    newAdvancedText(outlined)->name = "label";
  } else {
    text.color = first ? hex2rgb(colour) : engine::Color{1, 1, 1, 1};
    auto label = _ ? _->newText(card.front.get(), text) : engine::Text::create(card.front.get(), text);
    label->color = text.color;
    label->name = "label";
  }
  // Word cards speak from the speech folder of their own language.
  card.speechFile.reset();
  // Replaces any audio file set by createCard. The speech file was cleared above, or flipCard2
  // would also say it through the voice channel.
  if (item.speechfile) card.audioFile = "resource/speech/" + language + "/" + *item.speechfile;
}

void MemoryScene::addPicture(Card& card, const memory::Item& item) {
  auto picture = gamePicture(card.front.get(), kFolder + item.picture, item.width.value_or(0), item.height.value_or(0));
  if (!picture) return;
  picture->name = item.picture;
  const double w = picture->width, h = picture->height;
  double scale = 1;
  // Only ever shrinks, by the longer side: 280 by 200 is scaled by 0.5, 150 by 200 by 0.7, and 120
  // by 100 stays as it is.
  if (w > h && w > kPictureFit)
    scale = kPictureFit / w;
  else if (h > kPictureFit)
    scale = kPictureFit / h;
  picture->xScale = picture->yScale = scale;
}

void MemoryScene::layOut(const memory::Grid& grid) {
  // Shuffles the places, not pCards: slot k gets card number positions[k], so sibling and listener
  // indexes stay valid.
  const auto positions = tablehelper::unsortedTable(static_cast<int>(pCards.size()));
  for (size_t k = 0; k < positions.size(); ++k) {
    auto& card = *pCards[static_cast<size_t>(positions[k] - 1)].group;
    // With 4 columns, slot 5 falls in column 1, row 1, at (170, 170).
    card.x = static_cast<double>(static_cast<int>(k) % grid.columns) * (kCard + kGap);
    card.y = static_cast<double>(static_cast<int>(k) / grid.columns) * (kCard + kGap);
  }
  engine::Group& board = *pFrame.board();
  const auto box = board.contentBox();
  board.setPivot({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
  // Fits the side that is tighter for an 800 by 700 area. Six columns by four rows measure 1000 by
  // 660, so width decides and the scale is 0.8; smaller boards stop at 1.
  const double scale = box.width() / box.height() > kFitWidth / kFitHeight ? kFitWidth / box.width()
                                                                           : kFitHeight / box.height();
  board.xScale = board.yScale = std::min(scale, 1.0);
  const engine::Point c = pFrame.centre();
  board.x = c.x - 160;
  board.y = c.y;
}

void MemoryScene::onTapCard(size_t index) {
  if (pWon || pDealing || index >= pCards.size()) return;
  Card& card = pCards[index];
  // up is set at the tap and cleared only when the card has fully turned back, so taps on a
  // turning card do nothing.
  if (card.matched || card.up) return;
  switch (pState) {
    case State::AllDown:
      card.up = true;
      pState = State::OneUp;
      pFirst = index;
      // The hint moves on to the matching card.
      if (auto* hint = pFrame.tapHint()) {
        const auto& sibling = *pCards[card.sibling].group;
        hint->setPosition(sibling.x, sibling.y);
      }
      flipCard(index);
      break;
    case State::OneUp:
      card.up = true;
      pState = State::TwoUp;
      // Both the state and pSecond must be set before flipCard, which uses them to decide whether
      // to judge.
      pSecond = index;
      flipCard(index);
      break;
    case State::TwoUp:
      // Reached with a wrong pair still showing or after a match, since a match leaves the state
      // at TwoUp. Without the cancel, the old timer would turn down the card tapped now, because
      // it reads pFirst when it fires.
      cancelTimer();
      unFlipCards(pFirst, pSecond);
      card.up = true;
      pState = State::OneUp;
      pFirst = index;
      pSecond.reset();
      flipCard(index);
      break;
  }
}

// Needs pFirst and pSecond set. It runs once for each second card, before that card has turned, so
// the 1200 ms of a mismatch include the 200 ms of turning.
void MemoryScene::judge() {
  Card& a = pCards[*pFirst];
  Card& b = pCards[*pSecond];
  if (a.pair != b.pair) {
    log("Wrong Answer");
    pFrame.animateCharacters("wrong", std::nullopt);
    pTimer = engine::rt().timers().performWithDelay(
        kMismatchMs,
        [this] {
          pTimer = 0;
          unFlipCards(pFirst, pSecond);
          pState = State::AllDown;
        },
        viewGroup());
    return;
  }
  pFrame.destroyHint();
  a.matched = b.matched = true;
  // Counts on both cards of this pair being marked just above; otherwise the last pair would not
  // finish the game.
  const bool all = std::all_of(pCards.begin(), pCards.end(), [](const Card& c) { return c.matched; });
  if (all) {
    log("Game Finished");
    pWon = true;
    pFrame.win();
  } else {
    log("Pair Found");
  }
  if (gSoundManager) gSoundManager->playFX("gameok");
  pFrame.animateCharacters("ok", std::nullopt);
  if (b.speechFile && b.isDuplicate && gSoundManager) gSoundManager->directPlayVoiceOff(*b.speechFile);
  // The board is scaled and shifted, so each card's origin goes through content coordinates into
  // the view's own.
  for (const Card* card : {&a, &b}) pFrame.stars(view(), view().contentToLocal(card->group->localToContent({0, 0})));
}

void MemoryScene::flipCard(size_t index) {
  if (pState == State::TwoUp && pSecond == index) judge();
  if (gSoundManager) gSoundManager->playFX("flipcard");
  engine::TweenSpec narrow;
  // The faces are swapped while the card is too narrow to see, then flipCard2 widens it again.
  narrow.xScale(0.0001).ms(kTurnMs).then([this, index] { flipCard2(index); });
  engine::rt().tweens().to(pCards[index].group, std::move(narrow));
}

void MemoryScene::flipCard2(size_t index) {
  Card& card = pCards[index];
  if (card.back) card.back->visible = false;
  card.front->visible = true;
  engine::rt().tweens().to(card.group, engine::TweenSpec{}.xScale(1).ms(kTurnMs));
  if (card.speechFile && !card.isDuplicate && gSoundManager) gSoundManager->directPlayVoiceOff(*card.speechFile);
  if (card.audioFile) playOnChannel(*card.audioFile);
}

void MemoryScene::unFlipCards(std::optional<size_t> a, std::optional<size_t> b) {
  if (gSoundManager) gSoundManager->playFX("flipcard");
  // Empty indexes and matched cards are passed over, so callers can hand in the last pair whatever
  // its outcome.
  for (auto index : {a, b}) {
    if (!index || pCards[*index].matched) continue;
    const size_t i = *index;
    engine::TweenSpec narrow;
    narrow.xScale(0.0001).ms(kTurnMs).then([this, i] {
      Card& card = pCards[i];
      if (card.back) card.back->visible = true;
      card.front->visible = false;
      engine::rt().tweens().to(card.group, engine::TweenSpec{}.xScale(1).ms(kTurnMs).then([this, i] {
        pCards[i].up = false;
      }));
    });
    engine::rt().tweens().to(pCards[i].group, std::move(narrow));
  }
}

void MemoryScene::playOnChannel(const std::string& file) {
  auto& audio = engine::rt().audio();
  audio.stop(kSoundChannel);
  // The sound it replaces goes, so a long game keeps one loaded at a time.
  if (pChannelSound) audio.release(pChannelSound);
  // A failed load leaves 0, which means nothing to play now and nothing to release later.
  pChannelSound = audio.load(file);
  if (pChannelSound) audio.play(pChannelSound, kSoundChannel);
}

void registerMemoryScene() {
  engine::rt().scenes().registerScene(MemoryScene::kName, [] { return std::make_unique<MemoryScene>(); });
}

}  // namespace pawlette
