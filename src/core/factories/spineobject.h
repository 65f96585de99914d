#pragma once
// The skeletal-animation object: one skeleton (JSON file and text atlas in the resource
// folder) as a display group that animates itself every frame and reports what its
// animations do as "spine" events dispatched on itself.
//
// "spine" event fields: `phase` ("start", "end", "complete" or "animationEvent"), `target`
// (the object) and `animationName`; an "animationEvent" also has `data` (the name of the
// event's definition) and `stringValue` (the event's text, empty by default). A timeline
// event named "playFX" also plays "resource/common/sound/" + its text + ".mp3" once on a
// free audio channel.
//
// The object lives until it is removed by any path: its own removeSelf, or the removal of
// a group it is in. Then its frame driver, listeners and sounds end with it; moving it to
// another group does not stop it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/skeleton/animationstate.h"
#include "engine/skeleton/skeletonview.h"

namespace pawlette {

struct SpineObjectOptions {
  std::string skeletonFile;              // resource-folder path of the skeleton JSON
  std::optional<std::string> atlasFile;  // default: skeletonFile minus ".json", plus ".atlas"
  std::string imagesPath;                // put before each atlas page's image name
  double x = 0, y = 0;
  std::optional<std::string> skin;
  engine::Group* parent = nullptr;
};

class SpineObject : public engine::SkeletonView {
 public:
  const std::string type = "spineobject";

  // Called once when the object ends (the skeleton registry forgets it there).
  std::function<void(SpineObject&)> onEnd;

  SpineObject(std::shared_ptr<engine::skeleton::Skeleton> skeleton, std::shared_ptr<engine::skeleton::SkeletonData> data);
  ~SpineObject() override;

  // Plays the named animation on the track, replacing what plays there, with the blend
  // time given (none: the change is immediate) and the time scale when given. An unknown
  // name is logged and changes nothing (null then). Null too when a listener of the change
  // removed the object.
  engine::skeleton::TrackEntryPtr setAnimation(int track, const std::string& name, bool loop,
                                               std::optional<double> mixDuration = {},
                                               std::optional<double> timeScale = {});
  // Queues the animation after the track's last entry (at once on an empty track). A delay
  // above 0 counts from the start of the entry before; 0 or less (or none) from the end of
  // its animation. An unknown name is logged and changes nothing. Null as for setAnimation.
  engine::skeleton::TrackEntryPtr addAnimation(int track, const std::string& name, bool loop,
                                               std::optional<double> delay = {},
                                               std::optional<double> mixDuration = {});
  // Recorded in the mix table; every change made here sets its own blend time, so it
  // alters no blend.
  void setMix(const std::string& from, const std::string& to, double duration);

  void setToSetupPose();
  void updateWorldTransform();
  engine::skeleton::Bone* findBone(const std::string& name);
  engine::skeleton::Slot* findSlot(const std::string& name);
  const engine::skeleton::Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName);
  // An empty attachment name clears the slot. False (and a log line) when either is unknown.
  bool setAttachment(const std::string& slotName, const std::string& attachmentName);
  std::optional<std::string> getCurrentAnimation(int track = 0) const;
  engine::skeleton::Skeleton* getSkeleton() { return skeleton(); }
  engine::skeleton::AnimationState* animationState() { return state_.get(); }

  // Pausing stops the stepping; the first step after resume is 0, so the animation goes
  // on from the frame where it stopped.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool paused() const { return paused_; }

  // Puts every slot back to its setup pose, then sets the skin; false when there is none
  // of that name.
  bool setSkin(const std::string& name);
  std::optional<double> getAnimationDuration(const std::string& name) const;
  // Tints every slot, each keeping its own alpha.
  void setFillColor(double r, double g, double b);

 protected:
  void onRemoved() override;

 private:
  // The animation of that name; nothing, with the log line callers rely on, when there is none.
  const engine::skeleton::Animation* existingAnimation(const std::string& name) const;
  friend std::shared_ptr<SpineObject> newSpineObject(const SpineObjectOptions& options);

  // Work on the animation state may call back into the app, which may remove the object
  // or drop its owner's last reference to it; the object stays alive, and its state is let
  // go, only once no such call is running.
  struct Busy {
    explicit Busy(SpineObject& o) : keep(o.weak_from_this().lock()), o(o) { ++o.busy_; }
    ~Busy();
    engine::DisplayObjectPtr keep;
    SpineObject& o;
  };

  void startDriver();
  void step();
  void onStateEvent(engine::skeleton::AnimationState::EventType type, const engine::skeleton::TrackEntry& entry,
                    const engine::skeleton::EventKey* key);
  void playFX(const std::string& soundName);
  void releaseRuntime();

  std::shared_ptr<engine::skeleton::SkeletonData> data_;
  std::shared_ptr<engine::skeleton::AnimationStateData> stateData_;
  std::unique_ptr<engine::skeleton::AnimationState> state_;
  engine::Runtime* runtime_ = nullptr;
  engine::FrameListenerId driver_ = 0;
  bool paused_ = false;
  std::optional<double> previousTime_;  // seconds; none: the next step is 0
  int busy_ = 0;
  bool releasePending_ = false;
  std::map<std::string, engine::SoundHandle> sounds_;  // "playFX" sounds by name, loaded once
};

using SpineObjectPtr = std::shared_ptr<SpineObject>;

// Builds the object, or gives nothing (and "[SPINE] - File not found: " with the file) when
// the skeleton file, its atlas or a page image is missing. When the skeleton has an "idle"
// animation it starts looping on track 0 at once, before the caller can listen.
SpineObjectPtr newSpineObject(const SpineObjectOptions& options);

}  // namespace pawlette
