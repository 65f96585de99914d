#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/pressfeel.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tween.h"

namespace pawlette {

engine::DisplayObjectPtr SceneItemElasticButton::build(const std::string& id, const XmlNode& element,
                                                       const std::string& resourcePath, engine::BaseDir basePath,
                                                       const SceneItemPtr& parentItem) {
  baseClassBuild(id, element, resourcePath, basePath, parentItem);
  pMainImage = addPicture(itemFileName(element), numberAttr(element, "width", 0), numberAttr(element, "height", 0));
  // The group outlives nothing it listens for, but the item may go before its group (a
  // screen letting its layer go with the view), so the listener holds the item weakly.
  std::weak_ptr<SceneItemElasticButton> self =
      std::static_pointer_cast<SceneItemElasticButton>(shared_from_this());
  pDisplayGroup->addEventListener("touch", [self](const engine::Event& e) {
    auto button = self.lock();
    return button ? button->onButtonTouch(e) : true;
  });
  pDisplayGroup->addEventListener("tap", [](const engine::Event&) { return true; });
  return pDisplayGroup;
}

bool SceneItemElasticButton::onButtonTouch(const engine::Event& event) {
  if (!pDisplayGroup) return true;
  auto& rt = engine::rt();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  if (phase == "began") {
    rt.input().setFocus(pDisplayGroup, touchId);
    focused_ = true;
    rt.tweens().cancel(pDisplayGroup.get());
    cancelTimer();
    pressfeel::squash(*pDisplayGroup);
  } else if ((phase == "ended" || phase == "cancelled") && focused_) {
    rt.input().setFocus(nullptr, touchId);
    focused_ = false;
    if (gSoundManager) gSoundManager->playFX("tap");
    rt.tweens().to(pDisplayGroup, pressfeel::springBack(kSpringBackMs));
    std::weak_ptr<SceneItemElasticButton> self =
        std::static_pointer_cast<SceneItemElasticButton>(shared_from_this());
    pTimer = rt.timers().performWithDelay(
        kActionDelayMs,
        [self] {
          if (auto button = self.lock()) {
            button->pTimer = 0;
            button->animationEnd();
          }
        },
        pDisplayGroup);
  }
  return true;
}

void SceneItemElasticButton::animationEnd() {
  // The callback may destroy this button (a popup closing itself), which drops pCallback.
  if (auto callback = pCallback) callback();
}

void SceneItemElasticButton::cancelTimer() {
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void SceneItemElasticButton::destroy() {
  if (pDisplayGroup && engine::Runtime::hasCurrent()) engine::rt().tweens().cancel(pDisplayGroup.get());
  cancelTimer();
  pCallback = nullptr;
  if (pMainImage) pMainImage->removeSelf();
  pMainImage.reset();
  // The group itself leaves with the layer group, like the rest of the layer's content.
}

}  // namespace pawlette
