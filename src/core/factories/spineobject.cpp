/*
 * Loads a skeleton with its atlas and plays its animations, one step per frame. A frame listener
 * calls step(), which advances the animation state, applies it to the skeleton and refreshes the
 * bones. The state reports back through onStateEvent(), which sends "spine" events to listeners
 * and plays the sounds named by "playFX" events. Listeners may remove the object in the middle of
 * such a call, so calls into the state run under a Busy guard, and the state, skeleton and data
 * are freed only when the last guard ends.
 */
#include "core/factories/spineobject.h"

#include "engine/render/texture.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/system/log.h"

namespace pawlette {

namespace sk = engine::skeleton;

namespace {

constexpr const char* kSoundFolder = "resource/common/sound/";

void logMissing(const std::string& file) { engine::log::write("[SPINE] - File not found: " + file); }

// Cuts the last five characters, the length of ".json", without looking at them: "hero.json" gives
// "hero.atlas". A name of five characters or fewer gives just ".atlas".
std::string defaultAtlasPath(const std::string& skeletonFile) {
  const std::string stem = skeletonFile.size() > 5 ? skeletonFile.substr(0, skeletonFile.size() - 5) : std::string();
  return stem + ".atlas";
}

const char* phaseName(sk::AnimationState::EventType type) {
  switch (type) {
    case sk::AnimationState::EventType::Start: return "start";
    case sk::AnimationState::EventType::End: return "end";
    case sk::AnimationState::EventType::Complete: return "complete";
    case sk::AnimationState::EventType::Event: return "animationEvent";
  }
  return "";
}

}  // namespace

// Guards nest, for example when a listener called from step() sets another animation. Only the
// outermost one brings the count to 0 and carries out a release that onRemoved() had to put off.
SpineObject::Busy::~Busy() {
  if (--o.busy_ == 0 && o.releasePending_) o.releaseRuntime();
}

SpineObject::SpineObject(std::shared_ptr<sk::Skeleton> skeleton, std::shared_ptr<sk::SkeletonData> data)
    : SkeletonView(std::move(skeleton)),
      data_(std::move(data)),
      stateData_(std::make_shared<sk::AnimationStateData>()),
      state_(std::make_unique<sk::AnimationState>(stateData_)) {
  // Capturing the bare this works because the object owns state_, and with it the listener.
  state_->setListener([this](sk::AnimationState::EventType type, const sk::TrackEntry& entry, const sk::EventKey* key) {
    onStateEvent(type, entry, key);
  });
}

// onRemoved() empties sounds_, so nothing is released twice. Handles mean something only to the
// runtime that loaded them, hence the comparison with the current one.
SpineObject::~SpineObject() {
  // Dropped without being removed (never put in a group): its sounds still go.
  if (runtime_ && engine::Runtime::hasCurrent() && &engine::Runtime::current() == runtime_)
    for (const auto& [name, sound] : sounds_)
      if (sound) runtime_->audio().release(sound);
}

// Returns null, after a log line, when the skeleton, the atlas or a page picture is missing or
// cannot be read. Nothing has been put into the parent by then. A missing skin is only logged, and
// the object is still made.
SpineObjectPtr newSpineObject(const SpineObjectOptions& options) {
  engine::Runtime& rt = engine::rt();
  engine::Files& files = rt.files();
  if (!files.exists(options.skeletonFile)) {
    logMissing(options.skeletonFile);
    return nullptr;
  }
  const std::string atlasPath = options.atlasFile ? *options.atlasFile : defaultAtlasPath(options.skeletonFile);
  const auto atlasText = files.read(atlasPath);
  if (!atlasText) {
    logMissing(atlasPath);
    return nullptr;
  }
  // A null texture tells the parser that the page is missing; its name comes back in missingPage,
  // which separates a lost picture from a faulty atlas text below.
  auto atlas = sk::Atlas::parse(*atlasText, [&](const std::string& page) -> std::shared_ptr<engine::Texture> {
    const std::string name = options.imagesPath + page;
    const auto path = files.pathFor(name);
    return path && files.exists(name) ? engine::Texture::load(*path) : nullptr;
  });
  if (!atlas.atlas) {
    if (!atlas.missingPage.empty())
      logMissing(options.imagesPath + atlas.missingPage);
    else
      engine::log::write("[SPINE] - Cannot read atlas " + atlasPath + ": " + atlas.error);
    return nullptr;
  }
  const auto skeletonText = files.read(options.skeletonFile);
  // A file that cannot be read is passed on as empty text, so it ends in the same error branch as
  // a malformed one.
  auto read = sk::readSkeletonJson(skeletonText ? *skeletonText : std::string(), std::move(atlas.atlas));
  if (!read.data) {
    engine::log::write("[SPINE] - Cannot read skeleton " + options.skeletonFile + ": " + read.error);
    return nullptr;
  }

  auto skeleton = std::make_shared<sk::Skeleton>(read.data);
  auto object = std::make_shared<SpineObject>(skeleton, read.data);
  object->x = options.x;
  object->y = options.y;
  // Gives the bones a valid pose at once, before the first frame step and also for skeletons
  // without an "idle" animation.
  skeleton->setToSetupPose();
  skeleton->updateWorldTransform();
  if (options.skin && !skeleton->setSkin(*options.skin))
    engine::log::write("[SPINE] - Skin not found: " + *options.skin);
  // Must come before startDriver() and setAnimation(): the first registers with this runtime, and
  // events of the second may play sounds through it.
  object->runtime_ = &rt;
  object->startDriver();
  if (options.parent) options.parent->insert(object);
  if (read.data->findAnimation("idle")) object->setAnimation(0, "idle", true);
  return object;
}

// Kept out of the constructor because shared_from_this() needs an owning shared pointer. The weak
// capture keeps the frame listener from holding the object alive.
void SpineObject::startDriver() {
  std::weak_ptr<SpineObject> weak = std::static_pointer_cast<SpineObject>(shared_from_this());
  driver_ = runtime_->addFrameListener(
      [weak](double) {
        if (auto self = weak.lock()) self->step();
      },
      shared_from_this());
}

void SpineObject::step() {
  // state_ is null once the object has been removed and released.
  if (!state_) return;
  if (paused_) {
    // Forgetting the time makes the first frame after a pause count 0 seconds. Paused at 10 s and
    // resumed at 15 s, the animation goes on where it stood instead of jumping 5 s ahead.
    previousTime_.reset();
    return;
  }
  const double now = runtime_->nowMs() / 1000.0;
  const double dt = previousTime_ ? now - *previousTime_ : 0.0;
  previousTime_ = now;
  // The update can call listeners that remove this object; the guard keeps state_ and the skeleton
  // in place until step() returns.
  Busy busy(*this);
  state_->update(static_cast<float>(dt));
  // A listener may have removed the object during the update, and then there is no pose left to
  // show.
  if (isRemoved()) return;
  state_->apply(*skeleton());
  skeleton()->updateWorldTransform();
}

void SpineObject::onStateEvent(sk::AnimationState::EventType type, const sk::TrackEntry& entry, const sk::EventKey* key) {
  // While a release is put off the state can still report events; those of a removed object are
  // dropped.
  if (isRemoved()) return;
  const bool sound = key && key->data->name == "playFX";
  // Every loop of an animation ends with an event; with nobody listening, building it would be
  // the only memory a steady frame asks for.
  if (!hasListener("spine")) {
    if (sound) playFX(key->stringValue);
    return;
  }
  engine::Event event("spine");
  event.set("phase", phaseName(type));
  event.set("target", shared_from_this());
  event.set("animationName", entry.animationName());
  // Only events keyed in the animation carry data and stringValue; a report without a key leaves
  // both fields unset.
  if (key) {
    event.set("data", key->data->name);
    event.set("stringValue", key->stringValue);
  }
  dispatchEvent(event);
  // Listeners come first, so one that removes the object also keeps this sound from starting.
  if (sound && !isRemoved()) playFX(key->stringValue);
}

// The event's text is a bare name: "step" plays "resource/common/sound/step.mp3". A handle of 0
// marks a sound that failed to load and stays silent.
void SpineObject::playFX(const std::string& soundName) {
  engine::Audio& audio = runtime_->audio();
  auto it = sounds_.find(soundName);
  // One copy per name for the object's life; a sound that cannot be loaded is remembered
  // too, so it is reported once, not at every event.
  if (it == sounds_.end()) it = sounds_.emplace(soundName, audio.load(kSoundFolder + soundName + ".mp3")).first;
  if (it->second) audio.play(it->second, 0, 0);
}

// Checking state_ covers data_ too, since releaseRuntime() drops both together. Null means either
// a removed object, without a log line, or an unknown name, with one.
const sk::Animation* SpineObject::existingAnimation(const std::string& name) const {
  if (!state_) return nullptr;
  const sk::Animation* animation = data_->findAnimation(name);
  if (!animation) engine::log::write("No existing animation: " + name);
  return animation;
}

// Without a mixDuration 0 is passed on, and without a timeScale the entry keeps its own. The
// result is null for an unknown animation and for a removed object, so callers must check it
// before use.
sk::TrackEntryPtr SpineObject::setAnimation(int track, const std::string& name, bool loop,
                                            std::optional<double> mixDuration, std::optional<double> timeScale) {
  const sk::Animation* animation = existingAnimation(name);
  if (!animation) return nullptr;
  Busy busy(*this);
  auto entry = state_->setAnimation(track, *animation, loop, static_cast<float>(mixDuration.value_or(0)));
  if (entry && timeScale) entry->timeScale = static_cast<float>(*timeScale);
  // A listener of the change may have removed the object; its entries go with it.
  if (isRemoved()) return nullptr;
  return entry;
}

sk::TrackEntryPtr SpineObject::addAnimation(int track, const std::string& name, bool loop, std::optional<double> delay,
                                            std::optional<double> mixDuration) {
  const sk::Animation* animation = existingAnimation(name);
  if (!animation) return nullptr;
  // As in setAnimation(), the guard and the check after the call cover a listener that removes the
  // object meanwhile. A missing delay is passed as 0.
  Busy busy(*this);
  auto entry = state_->addAnimation(track, *animation, loop, static_cast<float>(delay.value_or(0)),
                                    static_cast<float>(mixDuration.value_or(0)));
  if (isRemoved()) return nullptr;
  return entry;
}

void SpineObject::setMix(const std::string& from, const std::string& to, double duration) {
  if (stateData_) stateData_->setMix(from, to, static_cast<float>(duration));
}

void SpineObject::setToSetupPose() {
  if (skeleton()) skeleton()->setToSetupPose();
}

void SpineObject::updateWorldTransform() {
  if (skeleton()) skeleton()->updateWorldTransform();
}

// The pointers returned by this and the next two lookups belong to the skeleton or its data. Look
// them up again rather than storing them, as removal lets both go; after that the lookups give
// null.
sk::Bone* SpineObject::findBone(const std::string& name) { return skeleton() ? skeleton()->findBone(name) : nullptr; }

sk::Slot* SpineObject::findSlot(const std::string& name) { return skeleton() ? skeleton()->findSlot(name) : nullptr; }

const sk::Attachment* SpineObject::getAttachment(const std::string& slotName, const std::string& attachmentName) {
  return skeleton() ? skeleton()->getAttachment(slotName, attachmentName) : nullptr;
}

// False after removal comes without a log line; false for an unknown slot or attachment is logged.
bool SpineObject::setAttachment(const std::string& slotName, const std::string& attachmentName) {
  if (!skeleton()) return false;
  if (skeleton()->setAttachment(slotName, attachmentName)) return true;
  engine::log::write("[SPINE] - Attachment not found: " + slotName + " " + attachmentName);
  return false;
}

// Empty both for a track with nothing on it and for a removed object.
std::optional<std::string> SpineObject::getCurrentAnimation(int track) const {
  if (!state_) return std::nullopt;
  const auto entry = state_->current(track);
  if (!entry) return std::nullopt;
  return entry->animationName();
}

bool SpineObject::setSkin(const std::string& name) {
  if (!skeleton()) return false;
  // The slots are reset before the skin is looked up, so they return to their setup state even
  // when the name is unknown.
  skeleton()->setSlotsToSetupPose();
  return skeleton()->setSkin(name);
}

// Unlike existingAnimation(), this logs nothing for an unknown name, so it can be used to ask
// whether an animation exists.
std::optional<double> SpineObject::getAnimationDuration(const std::string& name) const {
  const sk::Animation* animation = data_ ? data_->findAnimation(name) : nullptr;
  if (!animation) return std::nullopt;
  return animation->duration;
}

// Alpha is left alone, so a faded slot stays as faded as it was.
void SpineObject::setFillColor(double r, double g, double b) {
  if (!skeleton()) return;
  for (sk::Slot& slot : skeleton()->slots()) {
    slot.color.r = static_cast<float>(r);
    slot.color.g = static_cast<float>(g);
    slot.color.b = static_cast<float>(b);
  }
}

void SpineObject::onRemoved() {
  // The hook runs first, while skeleton, state and sounds are still there for it to use. It is
  // moved out before the call, so changing onEnd from inside cannot destroy the function that is
  // running.
  if (auto hook = std::move(onEnd)) hook(*this);
  onEnd = nullptr;
  const bool runtimeAlive = runtime_ && engine::Runtime::hasCurrent() && &engine::Runtime::current() == runtime_;
  if (runtimeAlive) {
    // The driver and the sound handles belong to runtime_; if that is gone or no longer current,
    // there is nothing to hand back.
    runtime_->removeFrameListener(driver_);
    for (const auto& [name, sound] : sounds_)
      if (sound) runtime_->audio().release(sound);
  }
  // Leaves the destructor nothing to release a second time.
  sounds_.clear();
  // A count above 0 means a call into state_ is still on the stack, and freeing it now would
  // destroy it under that call. The last Busy guard does it instead.
  if (busy_ > 0)
    releasePending_ = true;
  else
    releaseRuntime();
  SkeletonView::onRemoved();
}

// The null pointers left here are what the other methods test, so calls on a removed object do
// nothing or return an empty result.
void SpineObject::releaseRuntime() {
  releasePending_ = false;
  state_.reset();
  stateData_.reset();
  releaseSkeleton();
  data_.reset();
}

}  // namespace pawlette
