/*
 * Reads typed fields out of events and passes events to listeners in list order until one returns
 * true. Adding puts an entry at the back and prepending at the front, with ids from one counter,
 * so an id names an entry but says nothing of its place. A callback may change the list, so
 * dispatching holds ids rather than positions.
 */
#include "engine/events/events.h"

#include <algorithm>

namespace engine {

bool Event::has(std::string_view key) const { return fields.find(key) != fields.end(); }

// Nothing is converted: a field holding the text "3" gives the fallback, just as a missing one
// does.
double Event::number(std::string_view key, double fallback) const {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (auto* d = std::get_if<double>(&it->second)) return *d;
  return fallback;
}

bool Event::flag(std::string_view key, bool fallback) const {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return fallback;
}

std::string Event::text(std::string_view key, std::string fallback) const {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

// Null means the field is missing, holds another type, or holds a null pointer.
std::shared_ptr<DisplayObject> Event::object(std::string_view key) const {
  auto it = fields.find(key);
  if (it == fields.end()) return nullptr;
  if (auto* o = std::get_if<std::shared_ptr<DisplayObject>>(&it->second)) return *o;
  return nullptr;
}

ListenerId EventDispatcher::addEventListener(std::string name, Listener listener, OwnerRef owner) {
  const ListenerId id = nextId_++;
  entries_.push_back({id, std::move(name), std::make_shared<Listener>(std::move(listener)), std::move(owner)});
  return id;
}

ListenerId EventDispatcher::prependEventListener(std::string name, Listener listener) {
  const ListenerId id = nextId_++;
  entries_.insert(entries_.begin(), {id, std::move(name), std::make_shared<Listener>(std::move(listener)), {}});
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeAll() { entries_.clear(); }

// An entry whose owner is gone still counts until a dispatch of its name reaches it and drops it.
bool EventDispatcher::hasListeners(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

bool EventDispatcher::dispatchEvent(const Event& event) {
  // Work on a snapshot of ids so listeners can add or remove listeners, and check each id
  // is still registered before calling it.
  std::vector<ListenerId> ids;
  for (const auto& e : entries_)
    if (e.name == event.name) ids.push_back(e.id);
  // A listener added during this loop waits for the next dispatch, as its id is not in the
  // snapshot.
  for (ListenerId id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    if (!it->owner.alive()) {
      // Erasing here does not disturb the loop, which walks the ids and not the entries.
      entries_.erase(it);
      continue;
    }
    auto fn = it->fn;  // keeps the callable alive if it removes itself
    // The call may reallocate the entries, so the iterator must not be used after it.
    if ((*fn)(event)) return true;
  }
  return false;
}

}  // namespace engine
