#pragma once
// The book's transit scene, "core.booksystem.scenes.loading": every book scene is opened
// through it. One millisecond after it shows it replaces itself by the scene module the book
// scene's `type` names, built afresh and faded in over 200 ms outside the back history; in
// editing mode (unless forceNotEdition) by the book editor instead, when one is registered.
// Only the types of this book player are opened: any other `type` is logged and the loading
// scene stays.
#include <optional>
#include <string>

#include "core/booksystem/bookparams.h"
#include "engine/scene/scene.h"

namespace pawlette {

class BookLoadingScene : public engine::Scene {
 public:
  static constexpr const char* kName = "core.booksystem.scenes.loading";
  static constexpr const char* kScenesPrefix = "core.booksystem.scenes.";
  static constexpr double kDelayMs = 1;
  static constexpr double kFadeMs = 200;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void loadScene();

  // The scene module of a book scene's `type`, or nothing for a type this player lacks.
  static std::optional<std::string> sceneForType(const std::string& type);

  std::optional<BookSceneParams> pParams;
};

void registerBookLoadingScene();

}  // namespace pawlette
