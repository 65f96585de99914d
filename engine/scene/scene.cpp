/*
 * Queues requests to change scene or overlay, applies them one at a time, and drives the fades
 * between them. Scenes stay cached after they are left and are shown again without a second
 * create, while an overlay is built anew each time and destroyed once closed. Fades run as tweens
 * whose end handlers finish the change later, so each handler first checks that its scene or
 * overlay is still the one in question. Asking for a change only appends to pending_; flush does
 * the work, at once or when the deferring caller reaches it.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace engine {

SceneManager::SceneManager(Group& scenes, Group& overlays, Group& fades, Input& input, Tweens& tweens)
    : scenesLayer_(scenes), overlaysLayer_(overlays), fadesLayer_(fades), input_(input), tweens_(tweens) {}

SceneManager::~SceneManager() {
  pending_.clear();
  if (overlay_) destroyScene(std::move(overlay_));
  for (auto& s : closingOverlays_) destroyScene(std::move(s));
  closingOverlays_.clear();
  // Moved to a local first, so a destroy handler that looks up or removes a scene finds the cache
  // empty rather than a list being walked.
  auto cached = std::move(cached_);
  current_ = nullptr;
  for (auto& s : cached) destroyScene(std::move(s));
}

void SceneManager::registerScene(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

// A scene already built stays cached, but doGoto tests for the factory first, so it can't be gone
// to again until the name is registered.
void SceneManager::unregisterScene(const std::string& name) { factories_.erase(name); }

bool SceneManager::hasScene(const std::string& name) const { return factories_.count(name) > 0; }

Scene* SceneManager::find(const std::string& name) const {
  for (const auto& s : cached_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void SceneManager::gotoScene(const std::string& name, SceneOptions options) {
  pending_.push_back({Pending::Goto, name, std::move(options)});
  if (!deferring_) flush();
}

void SceneManager::showOverlay(const std::string& name, SceneOptions options) {
  pending_.push_back({Pending::ShowOverlay, name, std::move(options)});
  if (!deferring_) flush();
}

void SceneManager::hideOverlay(Effect effect, double time) {
  SceneOptions o;
  o.effect = effect;
  o.time = time;
  pending_.push_back({Pending::HideOverlay, "", std::move(o)});
  if (!deferring_) flush();
}

void SceneManager::flush() {
  // A request made from inside a scene's handler lands here: it stays queued, and the outer loop
  // runs it once the current change has returned.
  if (flushing_) return;
  flushing_ = true;
  while (!pending_.empty()) {
    // Taken out of the queue before it runs, since its handlers may append to pending_.
    Pending p = std::move(pending_.front());
    pending_.erase(pending_.begin());
    switch (p.kind) {
      case Pending::Goto: doGoto(p.name, std::move(p.options)); break;
      case Pending::ShowOverlay: doShowOverlay(p.name, std::move(p.options)); break;
      case Pending::HideOverlay: doHideOverlay(p.options.effect, p.options.time); break;
    }
  }
  flushing_ = false;
}

std::unique_ptr<Scene> SceneManager::make(const std::string& name, Group& layer) {
  // at() throws for an unregistered name; both callers check hasScene first.
  auto scene = factories_.at(name)();
  scene->name_ = name;
  scene->view_ = Group::create(&layer);
  scene->view_->name = name;
  return scene;
}

void SceneManager::destroyScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  scene->destroy();
  if (scene->view_) scene->view_->removeSelf();
}

void SceneManager::endFade() {
  // A new change while a fade runs: the fade jumps to its end first.
  if (fading_ == 0) return;
  fading_ = 0;  // first, so the fade's own cancel handler leaves the ending to this
  fadesLayer_.removeChildren();
  for (const auto& s : cached_) tweens_.cancel(s->view_.get());
  if (current_) current_->view_->alpha = 1;
  input_.setBlocked(false);
  // The params belong to the interrupted fade's handler, so this late Did event carries none.
  if (current_) current_->show(SceneEvent{ScenePhase::Did, nullptr});
}

void SceneManager::doGoto(const std::string& name, SceneOptions options) {
  if (!hasScene(name)) {
    log::write("[SCENE] - No scene named " + name);
    return;
  }
  endFade();
  if (overlay_) doHideOverlay(Effect::None, 0);
  Scene* leaving = current_;
  const bool fade = options.effect == Effect::Fade && options.time > 0;
  std::shared_ptr<Texture> shot;
  // Taken before the hide events and before the view turns invisible, while the scene still looks
  // as the player saw it.
  if (leaving && fade && snapshot_) shot = snapshot_(*leaving->view_);
  if (leaving) {
    leaving->hide(SceneEvent{ScenePhase::Will, &options.params});
    leaving->hide(SceneEvent{ScenePhase::Did, &options.params});
    leaving->view_->visible = false;
    previous_ = leaving->name_;
  }
  // Going to the current scene finds it here: it has been hidden and is now shown again, without
  // create.
  Scene* next = find(name);
  const bool fresh = next == nullptr;
  if (fresh) {
    cached_.push_back(make(name, scenesLayer_));
    next = cached_.back().get();
  }
  current_ = next;
  next->view_->visible = true;
  next->view_->alpha = 1;
  next->view_->toFront();
  const SceneEvent will{ScenePhase::Will, &options.params};
  if (fresh) next->create(will);
  next->show(will);
  // A goto made inside show is still queued at this point; removeScene works at once and can clear
  // current_.
  if (current_ != next) return;  // the scene left again from its own show
  if (!fade) {
    next->show(SceneEvent{ScenePhase::Did, &options.params});
    return;
  }
  // Fade: the photo of the leaving scene fades out over the first half, the new scene in
  // over the second.
  fading_ = 1;
  input_.setBlocked(true);
  next->view_->alpha = 0;
  // With a time of 500, the photo fades out during 0-250 ms and the new scene waits 250 ms, then
  // fades in until 500.
  const double half = options.time / 2;
  if (shot) {
    auto photo = Image::fromTexture(&fadesLayer_, shot);
    photo->anchorX = photo->anchorY = 0;
    TweenSpec out;
    out.alpha(0).ms(half);
    out.engineOwned = true;
    tweens_.to(photo, out);
  }
  TweenSpec in;
  in.alpha(1).ms(half).after(half);
  in.engineOwned = true;
  // The options die when this function returns, long before the fade ends, so the handlers share
  // ownership of the params.
  auto params = std::make_shared<std::any>(std::move(options.params));
  in.onComplete = [this, next, params] {
    if (current_ != next || fading_ == 0) return;
    fadesLayer_.removeChildren();
    fading_ = 0;
    next->view_->alpha = 1;
    input_.setBlocked(false);
    next->show(SceneEvent{ScenePhase::Did, params.get()});
  };
  // A screen that cancels the tweens of its own view also cancels this fade: the fade then
  // ends at once, rather than leaving the screen half faded and every touch blocked.
  in.onCancel = in.onComplete;
  tweens_.to(next->view_, in);
}

void SceneManager::doShowOverlay(const std::string& name, SceneOptions options) {
  if (!hasScene(name)) {
    log::write("[SCENE] - No scene named " + name);
    return;
  }
  if (overlay_) doHideOverlay(Effect::None, 0);
  overlay_ = make(name, overlaysLayer_);
  Scene* ov = overlay_.get();
  // Built before create runs, so what the scene adds to its view lies in front and gets touches
  // first. From -10000 with a size of 20000 it spans -10000 to 10000 on both axes.
  if (options.isModal) {
    // A modal overlay swallows every touch that reaches it, wherever it lands.
    auto blocker = RectShape::create(ov->view_.get(), 20000, 20000);
    blocker->x = -10000;
    blocker->y = -10000;
    blocker->anchorX = blocker->anchorY = 0;
    blocker->visible = false;
    blocker->hitTestable = true;
    blocker->addEventListener("touch", [](const Event&) { return true; });
    blocker->addEventListener("tap", [](const Event&) { return true; });
  }
  const SceneEvent will{ScenePhase::Will, &options.params};
  ov->create(will);
  ov->show(will);
  if (overlay_.get() != ov) return;
  if (options.effect != Effect::Fade || options.time <= 0) {
    ov->show(SceneEvent{ScenePhase::Did, &options.params});
    return;
  }
  ov->view_->alpha = 0;
  TweenSpec in;
  in.alpha(1).ms(options.time);
  in.engineOwned = true;
  auto params = std::make_shared<std::any>(std::move(options.params));
  in.onComplete = [this, ov, params] {
    // doHideOverlay empties overlay_ before cancelling this tween, so an overlay closed halfway
    // through its fade gets no Did show event.
    if (overlay_.get() != ov) return;
    ov->view_->alpha = 1;
    ov->show(SceneEvent{ScenePhase::Did, params.get()});
  };
  in.onCancel = in.onComplete;  // as for a scene's fade: cancelled, it ends at once
  tweens_.to(ov->view_, in);
}

void SceneManager::doHideOverlay(Effect effect, double time) {
  if (!overlay_) return;
  std::unique_ptr<Scene> ov = std::move(overlay_);
  tweens_.cancel(ov->view_.get());
  ov->hide(SceneEvent{ScenePhase::Will, nullptr});
  if (effect != Effect::Fade || time <= 0) {
    ov->hide(SceneEvent{ScenePhase::Did, nullptr});
    destroyScene(std::move(ov));
    return;
  }
  Scene* raw = ov.get();
  // The list owns the overlay while it fades out, leaving overlay_ free for a new one.
  closingOverlays_.push_back(std::move(ov));
  TweenSpec out;
  out.alpha(0).ms(time);
  out.engineOwned = true;
  out.onComplete = [this, raw] {
    auto it = std::find_if(closingOverlays_.begin(), closingOverlays_.end(),
                           [raw](const std::unique_ptr<Scene>& s) { return s.get() == raw; });
    // Whichever of completion and cancel comes first takes the overlay off the list; a later call
    // finds nothing and stops.
    if (it == closingOverlays_.end()) return;
    auto s = std::move(*it);
    closingOverlays_.erase(it);
    s->hide(SceneEvent{ScenePhase::Did, nullptr});
    destroyScene(std::move(s));
  };
  out.onCancel = out.onComplete;  // cancelled, the closing overlay goes at once
  tweens_.to(raw->view_, out);
}

void SceneManager::removeHidden() {
  // Collected first and destroyed after the walk, because a destroy handler may change cached_. No
  // hide events are sent here.
  std::vector<std::unique_ptr<Scene>> gone;
  for (auto it = cached_.begin(); it != cached_.end();) {
    if (it->get() != current_) {
      gone.push_back(std::move(*it));
      it = cached_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& s : gone) destroyScene(std::move(s));
}

void SceneManager::removeScene(const std::string& name) {
  auto it = std::find_if(cached_.begin(), cached_.end(), [&](const std::unique_ptr<Scene>& s) { return s->name_ == name; });
  if (it == cached_.end()) return;
  if (it->get() == current_) {
    // Its fade goes with it; input must not stay blocked for a fade that will never end.
    if (fading_ != 0) {
      fading_ = 0;
      fadesLayer_.removeChildren();
      input_.setBlocked(false);
    }
    // No scene is current until the next goto, and the removed one gets destroy without hide
    // events.
    current_ = nullptr;
  }
  auto s = std::move(*it);
  cached_.erase(it);
  destroyScene(std::move(s));
}

}  // namespace engine
