#pragma once
// The pipes game, scene "games.mazes.pipes" (floor 3, door 3): three pipe networks drawn over
// one another on a grid, each starting under its own button. The child taps the button whose
// pipe seems to lead to the flower; the watering can slides over that source and pours, and
// the water runs through that network cell by cell. Reaching the flower's cell, the flower
// grows and the level is won; otherwise the character shows the wrong reaction and after
// 1000 ms the same level comes back with the next layout of its five. The pipes editor is
// switched off in this build and not built.
#include <array>
#include <memory>
#include <vector>

#include "core/factories/spineobject.h"
#include "engine/audio/audio.h"
#include "engine/particles/emitter.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/mazes/pipesboard.h"

namespace pawlette {

class PipesGame : public engine::Scene {
 public:
  static constexpr const char* kName = "games.mazes.pipes";
  static constexpr int kVariants = 5;
  static constexpr int kWaterChannel = 17;
  static constexpr double kNextMs = 1000;
  static constexpr double kGlideMs = 400, kTurnMs = 300, kFadeMs = 300;

  PipesGame();
  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void startPuzzle(int level);
  // The variant the next build loads: the position moves on by one, round the order.
  int nextVariant();
  void load();
  void solveGame(int button);
  void animateWater(int button);
  void checkEndGame(bool reached);

  GameFrame pFrame;
  std::vector<int> pVariants;  // a random order of 1..5, never 1, 2, 3, 4, 5
  int pPosition = 0;            // before the first entry
  int pLevel = 1;
  std::unique_ptr<PipesBoard> pBoard;
  engine::GroupPtr pCan;
  engine::ImagePtr pCanImg;
  engine::EmitterPtr pCanEmitter;
  SpineObjectPtr pFlower;
  engine::EmitterPtr pWaterEmitter;
  std::array<engine::ImagePtr, 3> pButtons;
  bool pBusy = false;

 private:
  void cancelNext();
  engine::TimerId pNext = 0;  // the retry after a miss
  engine::SoundHandle pWaterSound = 0;
};

void registerPipesGame();

}  // namespace pawlette
