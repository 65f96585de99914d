#pragma once
// The maker's splash, scene "scenes.qbmsplash": the maker's jingle over its mascot, which
// changes to its second picture with a cheer after 1500 ms; the title screen follows on its
// own 3500 ms after the splash came on screen. The back button is hidden.
#include <memory>

#include "core/booksystem/scenelayer.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace pawlette {

class QbmSplashScene : public engine::Scene {
 public:
  static constexpr const char* kName = "scenes.qbmsplash";
  static constexpr const char* kLayerFile = "resource/splash/qbmsplash.xml";
  static constexpr const char* kMakerSound = "resource/common/sound/quillbeam.mp3";
  static constexpr const char* kCrowdSound = "resource/common/sound/crowd.mp3";
  static constexpr double kSecondPictureMs = 1500;
  static constexpr double kLeaveMs = 3500;

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void destroy() override;

  std::unique_ptr<SceneLayer> pSceneLayer;  // null when its file is missing
  engine::SoundHandle pMakerSound = 0, pCrowdSound = 0;

 private:
  void showSecondPicture();
};

void registerQbmSplashScene();

}  // namespace pawlette
