#pragma once
// The narration button: a tap plays its voice files one after another on the narration
// channel, showing the playing picture while a voice plays and the paused one otherwise.
// Voices are read from <directory><language>/<file> and preloaded by file name through the
// sound manager.
//
// The button stops listening and cancels its timer when it is removed by any path (its own
// removeSelf or a parent's), so a screen that goes leaves nothing behind.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/events/events.h"
#include "engine/time/timers.h"

namespace pawlette {

struct SpeechButtonImage {
  std::string file;  // resource path
  double width = 0, height = 0;
};

struct SpeechButtonOptions {
  SpeechButtonImage pausedImage, playingImage;
  engine::Group* parent = nullptr;
  std::vector<std::string> files;  // one or several, played in order
  std::string directory;           // folder prefix, ending in "/"
};

class SpeechButton : public engine::Group {
 public:
  // The playing picture shows this long after a voice starts.
  static constexpr double kShowPlayingMs = 100;

  ~SpeechButton() override;

  // Plays the files from the first.
  void playSpeech();
  // Replaces the files, preloads them and plays from the first.
  void changeAudioFile(const std::string& directory, std::vector<std::string> files);

  bool showsPlaying() const { return playing_ && playing_->visible; }
  const engine::ImagePtr& pausedImage() const { return paused_; }
  const engine::ImagePtr& playingImage() const { return playing_; }

 protected:
  void onRemoved() override;

 private:
  friend std::shared_ptr<SpeechButton> newSpeechButton(const SpeechButtonOptions& options);
  void preload();
  void playCurrent();
  void showPlaying(bool playing);
  bool onSoundEvent(const engine::Event& event);
  void stopListening();

  engine::ImagePtr paused_, playing_;
  std::vector<std::string> files_;
  std::string directory_;
  size_t current_ = 0;
  engine::ListenerId listener_ = 0;
  engine::TimerId timer_ = 0;
};

using SpeechButtonPtr = std::shared_ptr<SpeechButton>;

SpeechButtonPtr newSpeechButton(const SpeechButtonOptions& options);

}  // namespace pawlette
