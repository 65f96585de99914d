#pragma once
// The rotating maze, scene "games.mazes.roundmaze" (no door of this build opens it): a
// round maze is a disk the child turns with a knob sliding along a track below it, while a
// ball falls through it under a steady downward gravity, until it touches the unseen goal,
// which turns with the disk. The knob's distance from its home sets the turning speed, up
// to 2 degrees a frame either way; left of home turns the disk clockwise.
#include <memory>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/mazes/roundmazelevel.h"

namespace pawlette {

class RoundMaze : public engine::Scene {
 public:
  static constexpr const char* kName = "games.mazes.roundmaze";
  static constexpr double kGravity = 10;
  static constexpr double kKnobRadius = 35, kKnobReach = 105, kMaxSpeed = 2;
  static constexpr double kHintReach = 100, kHintMs = 500;

  RoundMaze();
  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  void startPuzzle(int level);
  bool turnDisk(const engine::Event& touch);
  void onEnterFrame();

  GameFrame pFrame;
  std::unique_ptr<engine::PhysicsWorld> pWorld;
  std::unique_ptr<RoundMazeLevel> pLevel;
  engine::ImagePtr pTrack;
  std::shared_ptr<engine::Circle> pKnob;
  double pKnobHome = 0, pKnobOffset = 0;
};

void registerRoundMaze();

}  // namespace pawlette
