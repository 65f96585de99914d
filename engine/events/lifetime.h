#pragma once
// What timers, tweens, frame listeners and event listeners check before they run: an
// owner that has ended (a display object removed by any path) never gets a callback again.
#include <memory>

namespace engine {

class Lifetime {
 public:
  virtual ~Lifetime() = default;
  bool ended() const { return ended_; }

 protected:
  void end() { ended_ = true; }

 private:
  bool ended_ = false;
};

using Owner = std::weak_ptr<const Lifetime>;

// True when the callback may run: no owner was given, or the owner is alive and not ended.
inline bool ownerAlive(const Owner& owner, bool hadOwner) {
  if (!hadOwner) return true;
  auto locked = owner.lock();
  return locked && !locked->ended();
}

// Remembers whether an owner was given at all, so "no owner" differs from "owner gone".
class OwnerRef {
 public:
  OwnerRef() = default;
  template <class T>
  OwnerRef(const std::shared_ptr<T>& owner) : owner_(std::static_pointer_cast<const Lifetime>(owner)), had_(owner != nullptr) {}
  OwnerRef(Owner owner) : owner_(std::move(owner)), had_(true) {}
  bool alive() const { return ownerAlive(owner_, had_); }

 private:
  Owner owner_;
  bool had_ = false;
};

}  // namespace engine
