#pragma once
// The elastic image button of the screens (arrows, close and floor buttons). A press
// squashes it; every release of a touch it holds plays its tap sound on a free channel (not
// through the sound manager, so neither music nor voice switch silences it), springs it
// back over 1000 ms and runs the callback at once, so a burst of taps acts once per tap.
// Touches and taps on it are consumed; a disabled button lets touches through.
#include <functional>
#include <memory>
#include <string>

#include "core/factories/sharedsound.h"
#include "engine/display/display.h"

namespace pawlette {

class ElasticButton : public engine::Group {
 public:
  static constexpr const char* kTapSound = "resource/common/sound/tap.mp3";
  static constexpr double kSpringBackMs = 1000;

  // Plays this loaded sound instead of the tap.
  void changeSoundFX(engine::SoundHandle sound) { soundFX_ = sound; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
  const engine::ImagePtr& image() const { return image_; }

 protected:
  void onRemoved() override;

 private:
  friend std::shared_ptr<ElasticButton> newElasticButton(engine::Group*, const std::string&, double, double,
                                                         std::function<void()>);
  bool onTouch(const engine::Event& event);
  // The tag of the button's own press tweens, so a press cancels those and nothing else.
  std::string springTag() const;

  engine::ImagePtr image_;
  std::function<void()> callback_;
  std::shared_ptr<SharedSound> tap_;
  engine::SoundHandle soundFX_ = 0;
  bool enabled_ = true;
  bool focused_ = false;
};

using ElasticButtonPtr = std::shared_ptr<ElasticButton>;

// The button with the picture file (a resource path) at width x height, inserted into
// parent when given.
ElasticButtonPtr newElasticButton(engine::Group* parent, const std::string& file, double width, double height,
                                  std::function<void()> callback = {});
inline ElasticButtonPtr newElasticButton(const std::string& file, double width, double height,
                                         std::function<void()> callback = {}) {
  return newElasticButton(nullptr, file, width, height, std::move(callback));
}

}  // namespace pawlette
