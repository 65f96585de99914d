#pragma once
// One loaded copy of a sound file for every widget that plays it, released when the last of
// them is gone. The factory buttons all play the same tap; loading it once per button would
// fill the audio's memory with copies on screens with many buttons.
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace engine {
class Runtime;
}

namespace pawlette {

class SharedSound {
 public:
  // The shared copy of the resource file, loaded on first use; its handle is 0 when the
  // file cannot be loaded (the widgets then stay silent).
  static std::shared_ptr<SharedSound> get(const std::string& file);
  ~SharedSound();
  SharedSound(const SharedSound&) = delete;
  SharedSound& operator=(const SharedSound&) = delete;

  engine::SoundHandle handle() const { return handle_; }
  // Plays it once on any free channel, outside the sound manager.
  void play() const;

  SharedSound(engine::Runtime* runtime, engine::SoundHandle handle) : runtime_(runtime), handle_(handle) {}

 private:
  bool current() const;
  engine::Runtime* runtime_;
  engine::SoundHandle handle_;
};

// Plays the resource file once on any free channel, outside the sound manager, and releases
// it when it has ended, so a screen that goes away while it plays neither cuts it off nor
// keeps it loaded. Nothing plays (a log line) when the file cannot be loaded.
void playOneOffSound(const std::string& file);

}  // namespace pawlette
