#pragma once
// The parameters screens and games hand each other when they change scene. Each field is
// present only when the caller set it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace pawlette {

struct SceneParams {
  std::optional<int> floor;
  std::optional<int> floorId;
  std::optional<int> doorId;
  std::optional<int> level;
  std::optional<int> nextDoor;
  std::optional<bool> isBestScore;
  std::optional<bool> forceLastFloor;
  std::optional<bool> continueTutorial;
  // The screen a transit scene (the language chooser, the language reload, the loading
  // scene) goes on to.
  std::optional<std::string> scene;
  // The jigsaw creator to the classic board: the cut piece images (piece i at index i - 1),
  // the layout file's name, the picture's number and whether to lay the faint reference.
  std::vector<std::shared_ptr<engine::Texture>> pieces;
  std::optional<std::string> layout;
  std::optional<int> puzzleId;
  std::optional<bool> showReference;
  std::function<void(int level)> callback;
};

}  // namespace pawlette
