#include "core/factories/speechbutton.h"

#include "core/config.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

engine::ImagePtr picture(engine::Group* parent, const SpeechButtonImage& image) {
  const auto path = engine::rt().files().pathFor(image.file);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) engine::log::write("[SPEECH BUTTON] - Missing picture " + image.file);
  auto made = engine::Image::fromTexture(parent, std::move(texture), image.width, image.height);
  made->hitTestable = true;  // the button stays tappable without its pictures
  if (!made->texture()) made->alpha = 0;
  return made;
}

}  // namespace

SpeechButtonPtr newSpeechButton(const SpeechButtonOptions& o) {
  auto button = std::make_shared<SpeechButton>();
  button->paused_ = picture(button.get(), o.pausedImage);
  button->playing_ = picture(button.get(), o.playingImage);
  button->playing_->visible = false;
  button->files_ = o.files;
  button->directory_ = o.directory;
  button->preload();
  std::weak_ptr<SpeechButton> self = button;
  button->listener_ = engine::rt().events().addEventListener(
      "soundManager",
      [self](const engine::Event& e) {
        auto b = self.lock();
        return b ? b->onSoundEvent(e) : false;
      },
      button);
  button->addEventListener("tap", [raw = button.get()](const engine::Event&) {
    raw->playSpeech();
    return true;
  });
  if (o.parent) o.parent->insert(button);
  return button;
}

SpeechButton::~SpeechButton() { stopListening(); }

void SpeechButton::preload() {
  if (!gSoundManager) return;
  const std::string language = gConfig ? gConfig->getLanguage() : "";
  for (const auto& file : files_) gSoundManager->preload(file, directory_ + language + "/" + file);
}

void SpeechButton::playSpeech() {
  current_ = 0;
  playCurrent();
}

void SpeechButton::changeAudioFile(const std::string& directory, std::vector<std::string> files) {
  directory_ = directory;
  files_ = std::move(files);
  preload();
  playSpeech();
}

void SpeechButton::playCurrent() {
  if (!gSoundManager) return;
  // No files (changed to an empty list): nothing of this button plays any more, and no
  // sound event of its would come to take the playing picture back.
  if (current_ >= files_.size()) {
    showPlaying(false);
    return;
  }
  const std::string& id = files_[current_];
  gSoundManager->playVoiceOff(id, true);
  // Only a voice that really started gets the playing picture: no sound event would ever
  // come to take it back otherwise.
  auto& audio = engine::rt().audio();
  const engine::SoundHandle sound = gSoundManager->getHandlerById(id);
  const int channel = gSoundManager->pVoiceOffChannel;
  if (!sound || !audio.isPlaying(channel) || audio.soundOn(channel) != sound) {
    showPlaying(false);
    return;
  }
  if (timer_) engine::rt().timers().cancel(timer_);
  std::weak_ptr<SpeechButton> self = std::static_pointer_cast<SpeechButton>(shared_from_this());
  timer_ = engine::rt().timers().performWithDelay(
      kShowPlayingMs,
      [self] {
        if (auto b = self.lock()) {
          b->timer_ = 0;
          b->showPlaying(true);
        }
      },
      shared_from_this());
}

void SpeechButton::showPlaying(bool playing) {
  // A voice that ends before its playing picture is due must not get it afterwards.
  if (!playing && timer_) {
    engine::rt().timers().cancel(timer_);
    timer_ = 0;
  }
  playing_->visible = playing;
  paused_->visible = !playing;
}

bool SpeechButton::onSoundEvent(const engine::Event& event) {
  if (!gSoundManager || current_ >= files_.size()) return false;
  const auto sound = static_cast<engine::SoundHandle>(event.number("handler"));
  if (sound == 0 || sound != gSoundManager->getHandlerById(files_[current_])) return false;
  // A tap that restarts the voice stops its earlier play, whose report comes in after the
  // new play has begun: while the voice still sounds, the report is of a play that is over.
  auto& audio = engine::rt().audio();
  const int channel = gSoundManager->pVoiceOffChannel;
  if (audio.isActive(channel) && audio.soundOn(channel) == sound) return false;
  if (event.flag("completed")) {
    ++current_;
    if (current_ < files_.size())
      playCurrent();
    else
      showPlaying(false);
  } else {
    showPlaying(false);
  }
  return false;
}

void SpeechButton::stopListening() {
  if (!engine::Runtime::hasCurrent()) return;
  if (listener_) engine::rt().events().removeEventListener(listener_);
  if (timer_) engine::rt().timers().cancel(timer_);
  listener_ = 0;
  timer_ = 0;
}

void SpeechButton::onRemoved() {
  stopListening();
  Group::onRemoved();
}

}  // namespace pawlette
