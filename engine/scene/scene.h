#pragma once
// Scenes and overlays by registered name. A scene change runs in this order: an open overlay
// is hidden; the leaving scene's hide ("will", then "did"); the new scene's create (unless it
// is still cached) and show "will" (where screens purge hidden scenes, which destroys the
// leaving one); the fade, drawn from a snapshot of the leaving scene taken before its hide;
// the new scene's show "did". Input is ignored while a fade runs. A change asked for while
// the runtime is inside a frame (any callback) is carried out after that callback returns.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace engine {

class Texture;
class Tweens;
class Input;

enum class ScenePhase { Will, Did };

struct SceneEvent {
  ScenePhase phase = ScenePhase::Will;
  const std::any* params = nullptr;  // the caller's parameters; empty when none

  template <class T>
  const T* param() const {
    return params ? std::any_cast<T>(params) : nullptr;
  }
};

class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(const SceneEvent& event) {}
  virtual void show(const SceneEvent& event) {}
  virtual void hide(const SceneEvent& event) {}
  virtual void destroy() {}

  Group& view() { return *view_; }
  const GroupPtr& viewGroup() const { return view_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  GroupPtr view_;
  std::string name_;
};

enum class Effect { None, Fade };

struct SceneOptions {
  Effect effect = Effect::None;
  double time = 500;  // ms, for fades
  std::any params;
  bool isModal = true;  // overlays: touches do not reach the scene behind
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  using Snapshot = std::function<std::shared_ptr<Texture>(DisplayObject&)>;

  SceneManager(Group& scenes, Group& overlays, Group& fades, Input& input, Tweens& tweens);
  ~SceneManager();

  void registerScene(std::string name, Factory factory);
  // Withdraws a scene's factory, as in a build without that screen; a scene of that name
  // already made stays until it is purged.
  void unregisterScene(const std::string& name);
  bool hasScene(const std::string& name) const;
  // How the leaving scene is photographed for the fade (none without video).
  void setSnapshot(Snapshot snapshot) { snapshot_ = std::move(snapshot); }

  void gotoScene(const std::string& name, SceneOptions options = {});
  void showOverlay(const std::string& name, SceneOptions options = {});
  void hideOverlay(Effect effect = Effect::None, double time = 500);

  std::string currentName() const { return current_ ? current_->name_ : ""; }
  std::string previousName() const { return previous_; }
  std::string overlayName() const { return overlay_ ? overlay_->name_ : ""; }
  Scene* current() const { return current_; }
  Scene* overlay() const { return overlay_.get(); }
  Scene* find(const std::string& name) const;
  bool transitioning() const { return fading_ > 0; }

  // Destroys every cached scene but the current one.
  void removeHidden();
  void removeScene(const std::string& name);

  // Carries out changes asked for during callbacks; the runtime calls it after each phase.
  void flush();
  void setDeferring(bool deferring) { deferring_ = deferring; }

 private:
  struct Pending {
    enum Kind { Goto, ShowOverlay, HideOverlay } kind;
    std::string name;
    SceneOptions options;
  };
  void doGoto(const std::string& name, SceneOptions options);
  void doShowOverlay(const std::string& name, SceneOptions options);
  void doHideOverlay(Effect effect, double time);
  std::unique_ptr<Scene> make(const std::string& name, Group& layer);
  void destroyScene(std::unique_ptr<Scene> scene);
  void fadeIn(const GroupPtr& view, double time, std::function<void()> done);
  void endFade();

  Group& scenesLayer_;
  Group& overlaysLayer_;
  Group& fadesLayer_;
  Input& input_;
  Tweens& tweens_;
  Snapshot snapshot_;
  std::map<std::string, Factory> factories_;
  std::vector<std::unique_ptr<Scene>> cached_;
  Scene* current_ = nullptr;
  std::unique_ptr<Scene> overlay_;
  std::vector<std::unique_ptr<Scene>> closingOverlays_;
  std::string previous_;
  std::vector<Pending> pending_;
  bool deferring_ = false;
  bool flushing_ = false;
  int fading_ = 0;
};

}  // namespace engine
