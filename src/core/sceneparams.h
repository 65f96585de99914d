#pragma once
// The parameters screens and games hand each other when they change scene. Each field is
// present only when the caller set it.
#include <functional>
#include <optional>
#include <string>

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
  std::function<void(int level)> callback;
};

}  // namespace pawlette
