#pragma once
// The memory game, scene "games.memory.memory" (floor 5, every door): face-down cards dealt
// in a grid that grows with the door and the level; the child turns two at a time and keeps
// the pairs that match. A pair is two cards of one picture, two pictures that belong
// together, or one word in two languages (the first card in English, or Latin-American
// Spanish when the app speaks English; the second in the app's language), each word with
// its voice. Four characters cheer or frown at every pair. Cards come from the door's puzzle
// in "games/memory/resource/puzzles.xml" (memorypuzzles.h).
//
// Display names the test player reads: each card is a group named "card" holding a "back"
// picture and a "front" group, shown once the card is up; the front holds its picture,
// named by its file ("pictures/cat.png"), or its word as a text or outlined text named
// "label".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"
#include "games/gameframe.h"
#include "games/memory/memorypuzzles.h"

namespace pawlette {

class MemoryScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.memory.memory";
  static constexpr const char* kFolder = "games/memory/resource/";
  static constexpr double kCard = 150, kGap = 20, kPictureFit = 140;
  static constexpr double kFitWidth = 800, kFitHeight = 700;
  static constexpr double kTurnMs = 100, kDealMs = 300, kMismatchMs = 1200;
  static constexpr int kSoundChannel = 14;

  enum class State { AllDown, OneUp, TwoUp };

  struct Card {
    int pair = 0;
    size_t sibling = 0;  // index of the other card of the pair
    bool isDuplicate = false;
    std::optional<std::string> speechFile;  // picture cards: said through the voice channel
    std::optional<std::string> audioFile;   // played on channel 14 at every turn-up
    bool up = false, matched = false;
    engine::GroupPtr group;
    engine::ImagePtr back;
    engine::GroupPtr front;
  };

  MemoryScene();

  void create(const engine::SceneEvent& event) override { pFrame.create(event); }
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override;

  // Deals the level of the scene's door; a door with too few objects logs "[MEMORY] door N
  // has K objects, level needs P" and deals nothing.
  void startPuzzle(int level);
  void onTapCard(size_t index);

  GameFrame pFrame;
  std::vector<Card> pCards;
  State pState = State::AllDown;
  std::optional<size_t> pFirst, pSecond;
  bool pDealing = false;
  bool pWon = false;
  engine::TimerId pTimer = 0;

 private:
  bool createPuzzle(const memory::Puzzle& puzzle, const memory::Grid& grid);
  size_t createCard(int pair, const memory::Item& item, bool first);
  void addWord(Card& card, const memory::Item& item, bool first);
  void addPicture(Card& card, const memory::Item& item);
  void layOut(const memory::Grid& grid);
  void flipCard(size_t index);
  void flipCard2(size_t index);
  void judge();
  void unFlipCards(std::optional<size_t> a, std::optional<size_t> b);
  void playOnChannel(const std::string& file);
  void cancelTimer();

  engine::SoundHandle pChannelSound = 0;  // the sound last loaded for channel 14
};

// Registers "games.memory.memory".
void registerMemoryScene();

}  // namespace pawlette
