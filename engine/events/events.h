#pragma once
// Named events with a small map of fields, and the dispatcher every display object and the
// app itself carry. Listeners may be added or removed while an event is being dispatched.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/events/lifetime.h"

namespace engine {

class DisplayObject;

using EventValue = std::variant<std::monostate, double, bool, std::string, std::shared_ptr<DisplayObject>>;

struct Event {
  std::string name;
  std::map<std::string, EventValue, std::less<>> fields;

  Event() = default;
  explicit Event(std::string eventName) : name(std::move(eventName)) {}

  Event& set(std::string key, EventValue value) {
    fields[std::move(key)] = std::move(value);
    return *this;
  }
  Event& set(std::string key, const char* value) { return set(std::move(key), EventValue(std::string(value))); }
  Event& set(std::string key, int value) { return set(std::move(key), EventValue(static_cast<double>(value))); }
  Event& set(std::string key, bool value) { return set(std::move(key), EventValue(value)); }
  Event& set(std::string key, double value) { return set(std::move(key), EventValue(value)); }

  bool has(std::string_view key) const;
  double number(std::string_view key, double fallback = 0) const;
  bool flag(std::string_view key, bool fallback = false) const;
  std::string text(std::string_view key, std::string fallback = {}) const;
  std::shared_ptr<DisplayObject> object(std::string_view key) const;
};

// A listener returns true to consume the event: later listeners of the same dispatch and,
// for touches, objects further back do not see it.
using Listener = std::function<bool(const Event&)>;
using ListenerId = uint64_t;

class EventDispatcher {
 public:
  ListenerId addEventListener(std::string name, Listener listener, OwnerRef owner = {});
  // Adds a listener that is called before those already there.
  ListenerId prependEventListener(std::string name, Listener listener);
  void removeEventListener(ListenerId id);
  void removeAll();
  bool hasListeners(std::string_view name) const;

  // Calls the listeners of event.name in the order they were added; returns true when one
  // consumed it. Listeners added during the dispatch are not called by it.
  bool dispatchEvent(const Event& event);

 private:
  struct Entry {
    ListenerId id;
    std::string name;
    std::shared_ptr<Listener> fn;
    OwnerRef owner;
  };
  std::vector<Entry> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
