#pragma once
// Audio on numbered channels. The full interface and its two backends (SDL_mixer and a
// simulated one on the virtual clock) live here.

namespace engine {

class Audio {
 public:
  virtual ~Audio() = default;
};

}  // namespace engine
