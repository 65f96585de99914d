/*
 * Drives the whole app without a window by turning test calls into runtime touches, tilts, keys
 * and frames. The constructor writes any starting files, then registers the scenes and starts the
 * core and app services, in that order. Input calls act at once, while the waits all go through
 * advanceUntil, which runs frames until a condition holds. Lookups walk the live display tree in
 * drawing order and hand back objects whose centres become touch points. Most calls share the one
 * runtime held by app_, so what a lookup or wait finds holds only until the next frame or input.
 */
#include "tests/support/player.h"

#include <algorithm>
#include <sstream>

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/usersmanagement/progressmanager.h"
#include "games/levelpopup.h"
#include "scenes/scenes.h"

namespace testing_support {
namespace {

// Paths left empty are passed on empty; HeadlessApp then fills in its own temporary documents
// folder and the source data folder.
engine::RuntimeOptions runtimeOptions(const PlayerOptions& o) {
  engine::RuntimeOptions r;
  r.screen = o.screen;
  r.video = o.video;
  r.seed = o.seed;
  r.resources = o.resources;
  r.documents = o.documents;
  return r;
}

// Whether a lies in b's tree (b itself included).
bool within(const engine::DisplayObject* a, const engine::DisplayObject* b) {
  for (; a; a = a->parent())
    if (a == b) return true;
  return false;
}

// Back to front, as drawn.
void collect(const engine::DisplayObjectPtr& object, const Predicate& match,
             std::vector<engine::DisplayObjectPtr>& out) {
  // A removed object ends the walk for its whole subtree, while invisible ones are still
  // collected.
  if (!object || object->isRemoved()) return;
  // A parent goes in before its children and later siblings after earlier ones, so the last match
  // is the front-most. find() relies on this.
  if (match(*object)) out.push_back(object);
  if (auto* group = dynamic_cast<engine::Group*>(object.get()))
    for (const auto& child : group->children()) collect(child, match, out);
}

}  // namespace

// log_ is declared before app_, so capturing starts before the runtime is built and ends after it
// is gone.
Player::Player(PlayerOptions options) : app_(runtimeOptions(options)) {
  if (!options.progress.empty()) {
    pawlette::ProgressRecord record;
    // If two entries name the same floor and door, the later one wins.
    for (const auto& d : options.progress) record.pProgress[d.floor][d.door] = d.level;
    writeText(documents() / "progress.json", pawlette::ProgressManager::serialize(record));
  }
  if (options.language) {
    pawlette::StoredOptions stored;
    stored.language = *options.language;
    writeText(documents() / "options.cfg", pawlette::Config::format(stored));
  }
  // As the program starts, without its first scene; debug mode keeps the log lines coming.
  pawlette::registerAppScenes();
  pawlette::coreInit({options.seed});
  auto build = pawlette::BuildOptions::thisBuild();
  build.debugMode = true;
  pawlette::appInit(build);
  // Cleared after start-up, so a test sees only the sound instructions that its own actions add to
  // this global list.
  pawlette::gSoundInstructions.clear();
}

// The destructor body runs before the members are destroyed, so the services shut down while the
// runtime still exists.
Player::~Player() { pawlette::appShutdown(); }

void Player::registerScene(const std::string& name, engine::SceneManager::Factory factory) {
  runtime().scenes().registerScene(name, std::move(factory));
}

void Player::open(const std::string& scene, pawlette::SceneParams params, double fadeMs) {
  pawlette::gotoScene(scene, std::move(params), fadeMs);
}

std::string Player::scene() const { return app_.runtime->scenes().currentName(); }
std::string Player::overlay() const { return app_.runtime->scenes().overlayName(); }

void Player::advance(double ms) { runtime().advance(ms); }

// The condition is tested before the clock, so one that turns true on the frame reaching the limit
// still counts. A limit of 0 tests once and runs no frame. Since frames are whole, the clock may
// end slightly past the limit.
bool Player::advanceUntil(const std::function<bool()>& condition, double limitMs) {
  const double end = runtime().nowMs() + limitMs;
  while (!condition()) {
    if (runtime().nowMs() >= end) return false;
    runtime().frame();
  }
  return true;
}

bool Player::waitForScene(const std::string& name, double limitMs) {
  return advanceUntil([&] { return scene() == name && !runtime().scenes().transitioning(); }, limitMs);
}

bool Player::waitForOverlay(const std::string& name, double limitMs) {
  return advanceUntil([&] { return overlay() == name; }, limitMs);
}

bool Player::waitForNoOverlay(double limitMs) {
  return advanceUntil([&] { return overlay().empty(); }, limitMs);
}

bool Player::levelPopupReady() const {
  auto* popup = overlayAs<pawlette::LevelPopup>();
  return popup && popup->gateOpen() && !app_.runtime->scenes().transitioning();
}

bool Player::chooseLevel(int level, double limitMs) {
  // Ready, and the button drawn where a finger can reach it (the popup grows in from nothing).
  pawlette::LevelPopup* popup = nullptr;
  // Shared ownership keeps the button alive from the last check through the tap.
  engine::DisplayObjectPtr button;
  const bool reachable = advanceUntil(
      [&] {
        // Looked up afresh on each check, because frames run in between and the overlay may have
        // changed.
        popup = levelPopupReady() ? overlayAs<pawlette::LevelPopup>() : nullptr;
        button = popup ? find("levelbutton" + std::to_string(level), popup->viewGroup().get()) : nullptr;
        return button && landsOn(*button);
      },
      limitMs);
  // No frame runs between the successful check and the tap, so popup is still valid here. It is
  // not used after the tap; only the weak pointer is.
  if (!reachable) return false;
  // Gone means faded out too: until then it still takes every touch.
  std::weak_ptr<engine::Group> view = popup->viewGroup();
  tap(*button);
  // This wait gets a full limitMs of its own, so the whole call can take up to twice that.
  return advanceUntil([&] { return view.expired() || view.lock()->isRemoved(); }, limitMs);
}

engine::DisplayObjectPtr Player::find(const std::string& name, const engine::DisplayObject* root) const {
  auto all = findAll(name, root);
  return all.empty() ? nullptr : all.back();
}

std::vector<engine::DisplayObjectPtr> Player::findAll(const Predicate& match, const engine::DisplayObject* root) const {
  std::vector<engine::DisplayObjectPtr> out;
  if (root) {
    // The root itself can match. It must be owned by a shared_ptr, or shared_from_this() throws.
    collect(std::const_pointer_cast<engine::DisplayObject>(root->shared_from_this()), match, out);
  } else {
    // The stage's own group is not an object to find; its layers are.
    for (const auto& layer : app_.runtime->stage().children()) collect(layer, match, out);
  }
  return out;
}

std::vector<engine::DisplayObjectPtr> Player::findAll(const std::string& name, const engine::DisplayObject* root) const {
  return findAll([&](const engine::DisplayObject& o) { return o.name == name; }, root);
}

bool Player::shown(const engine::DisplayObject& object) {
  if (object.isRemoved()) return false;
  // One hidden or fully transparent ancestor is enough to hide the object.
  for (const engine::DisplayObject* o = &object; o; o = o->parent())
    if (!o->visible || o->alpha <= 0) return false;
  return true;
}

engine::Point Player::centreOf(const engine::DisplayObject& object) {
  const auto box = object.contentBounds();
  return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

engine::DisplayObject* Player::topAt(engine::Point p) const {
  // Counts objects with no touch listener too, unlike landsOn().
  const auto hits = app_.runtime->input().hitList(p);
  return hits.empty() ? nullptr : hits.front();
}

void Player::tap(engine::Point p, int touchId) {
  press(p, touchId);
  release(p, touchId);
}

bool Player::landsOn(const engine::DisplayObject& object) const {
  // The touch goes to the front-most object that listens; it lands on the object when that
  // is the object, lies inside it, or holds it.
  for (auto* hit : app_.runtime->input().hitList(centreOf(object))) {
    if (!hit->hasListener("touch") && !hit->hasListener("tap")) continue;
    // The first listener decides, whatever lies behind it.
    return within(hit, &object) || within(&object, hit);
  }
  return false;
}

bool Player::tap(const engine::DisplayObject& object, int touchId) {
  // Worked out before the touch is sent, since the tap may move or remove the object. The tap is
  // sent even when it will land elsewhere.
  const bool landed = landsOn(object);
  tap(centreOf(object), touchId);
  return landed;
}

void Player::press(engine::Point p, int touchId) {
  runtime().touch(engine::TouchPhase::Began, p.x, p.y, touchId);
}

void Player::moveTo(engine::Point p, int touchId) {
  runtime().touch(engine::TouchPhase::Moved, p.x, p.y, touchId);
}

void Player::release(engine::Point p, int touchId) {
  runtime().touch(engine::TouchPhase::Ended, p.x, p.y, touchId);
}

void Player::cancel(engine::Point p, int touchId) {
  runtime().touch(engine::TouchPhase::Cancelled, p.x, p.y, touchId);
}

void Player::drag(const std::vector<engine::Point>& path, DragOptions options) {
  if (path.empty()) return;
  press(path.front(), options.touchId);
  // At least one step, which also keeps the division below from being by zero.
  const int steps = std::max(options.stepsPerSegment, 1);
  for (size_t i = 1; i < path.size(); ++i) {
    const engine::Point a = path[i - 1], b = path[i];
    for (int s = 1; s <= steps; ++s) {
      runtime().frame();
      // Starts at 1 because the finger is already at a. With 4 steps from x = 100 to 200, the
      // moves go to 125, 150, 175 and 200.
      const double t = static_cast<double>(s) / steps;
      moveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, options.touchId);
    }
  }
  // Follows the last move with no frame between. A path of one point is thus a plain tap; with
  // release off, the caller must end the touch using the same touchId.
  if (options.release) release(path.back(), options.touchId);
}

void Player::tilt(double rx, double ry) { runtime().tilt(rx, ry); }

bool Player::key(const std::string& name) { return runtime().key(name); }

bool Player::capture(const std::filesystem::path& png) { return runtime().capture(png); }

std::string Player::describe() const {
  std::ostringstream out;
  out << "scene '" << scene() << "', overlay '" << overlay() << "', at " << app_.runtime->nowMs() << " ms";
  const auto& lines = log_.lines();
  // Keeps the last 8 lines: 20 lines start at 12. The test stops the unsigned subtraction from
  // wrapping when there are fewer.
  const size_t from = lines.size() > 8 ? lines.size() - 8 : 0;
  if (from < lines.size()) out << "; last log lines:";
  for (size_t i = from; i < lines.size(); ++i) out << "\n  " << lines[i];
  return out.str();
}

}  // namespace testing_support
