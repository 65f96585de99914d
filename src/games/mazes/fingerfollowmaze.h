#pragma once
// The finger maze, scene "games.mazes.fingerfollowmaze" (floor 3, doors 1, 4, 5 and 7): a
// ball in a maze follows the finger dragged anywhere on the screen, held back by the walls,
// until it touches the unseen goal. Doors 4 and 7 play in the dark, with a spotlight that
// travels with the ball. The scene stands in the game frame; its physics world is made at
// creation, steps from show "did" and ends with the scene.
#include <memory>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "games/gameframe.h"
#include "games/mazes/fingermazelevel.h"

namespace pawlette {

class FingerFollowMaze : public engine::Scene {
 public:
  static constexpr const char* kName = "games.mazes.fingerfollowmaze";

  FingerFollowMaze();
  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  // The level popup's and the game-completed overlay's callback.
  void startPuzzle(int level);
  void onEnterFrame();

  GameFrame pFrame;
  std::unique_ptr<engine::PhysicsWorld> pWorld;
  std::unique_ptr<FingerMazeLevel> pLevel;  // null before the first level, and for a door with no row
};

void registerFingerFollowMaze();

}  // namespace pawlette
