#include "core/factories/sharedsound.h"

#include <map>

#include "engine/runtime/runtime.h"

namespace pawlette {

std::shared_ptr<SharedSound> SharedSound::get(const std::string& file) {
  static std::map<std::string, std::weak_ptr<SharedSound>> loaded;
  auto& slot = loaded[file];
  // A copy loaded by an earlier runtime (tests make many) is not this one's to play.
  if (auto sound = slot.lock(); sound && sound->current()) return sound;
  auto& rt = engine::rt();
  auto sound = std::make_shared<SharedSound>(&rt, rt.audio().load(file));
  slot = sound;
  return sound;
}

SharedSound::~SharedSound() {
  if (handle_ && current()) engine::rt().audio().release(handle_);
}

bool SharedSound::current() const { return engine::Runtime::hasCurrent() && &engine::rt() == runtime_; }

void SharedSound::play() const {
  if (handle_ && current()) engine::rt().audio().play(handle_, 0);
}

void playOneOffSound(const std::string& file) {
  auto& audio = engine::rt().audio();
  const engine::SoundHandle sound = audio.load(file);
  if (!sound) return;
  // The completion comes from this audio's own update, so it may hold on to it.
  auto release = [&audio, sound](const engine::AudioCompletion&) { audio.release(sound); };
  if (audio.play(sound, 0, 0, release) == 0) audio.release(sound);
}

}  // namespace pawlette
