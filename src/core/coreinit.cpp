/*
 * Start-up settings, small helpers for colours, hit tests and placement, and the scene change the
 * app goes through. The scene change and the skeleton functions share one list of weak pointers,
 * which coreInit empties, registerSkeleton fills and gotoScene clears by removing what is still
 * alive. The placement functions work from the visible size at the moment of the call, so they
 * need a current runtime, and a position does not follow a later change of size.
 */
#include "core/coreinit.h"

#include <cctype>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "core/appinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "engine/display/fonts.h"
#include "engine/runtime/runtime.h"
#include "engine/system/device.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// Weak, so a skeleton removed by its own removeSelf is simply gone from the list.
std::vector<std::weak_ptr<engine::DisplayObject>>& skeletons() {
  // Built on the first call, so its use does not depend on the order in which global objects are
  // initialised.
  static std::vector<std::weak_ptr<engine::DisplayObject>> list;
  return list;
}

// Drops the entries whose object is freed, and also those removed from the display but still held
// by somebody.
void pruneEnded() {
  std::erase_if(skeletons(), [](const std::weak_ptr<engine::DisplayObject>& w) {
    auto s = w.lock();
    return !s || s->isRemoved();
  });
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char is needed: tolower is undefined for negative values, which a plain
  // char may hold.
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l >= 'a' && l <= 'f') return l - 'a' + 10;
  return -1;
}

double visibleWidth() { return engine::rt().content().visibleWidth; }
double visibleHeight() { return engine::rt().content().visibleHeight; }

void bringTopLayerForward() {
  // The back button joins this when it exists; the bars always lie above it.
  // [back button to front]
  if (gBackButton && gBackButton->pDisplayGroup && !gBackButton->pDisplayGroup->isRemoved())
    gBackButton->pDisplayGroup->toFront();
  // Each toFront goes above the one before, so the order of these calls is the stacking order.
  if (gRect1) gRect1->toFront();
  if (gRect2) gRect2->toFront();
}

}  // namespace

void coreInit(const CoreInitOptions& options) {
  engine::system::setIdleTimer(false);
  engine::system::setStatusBarHidden(true);
  // Accelerometer readings arrive 30 times a second: once a frame on the desktop.
  auto& random = engine::rt().random();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  // The clock counts whole seconds, so two starts within the same second get the same random
  // sequence.
  random.seed(options.seed.value_or(static_cast<uint32_t>(seconds)));
  // The first two numbers are thrown away. Dropping or adding a draw here would shift every later
  // random value of a fixed seed.
  random.uniform();
  random.uniform();
  // The font table of the resource pack, which every text resolves its font through.
  if (auto table = engine::rt().files().read("resource/fonts/fonts.json"))
    engine::fonts::loadTable(*table, engine::rt().files().root(engine::BaseDir::Resource));
  // Only forgets the skeletons; none is removed from the display here.
  skeletons().clear();
}

// Reads three pairs of digits, each divided by 255: "#ed2138" gives 237, 33 and 56, about 0.93,
// 0.13 and 0.22. Short forms are not expanded: "#fff" reads as ff, f0, 00, which is yellow, and is
// logged.
engine::Color hex2rgb(std::string_view colour) {
  std::string digits;
  for (char c : colour)
    if (c != '#') digits.push_back(c);
  if (digits.empty()) return {0, 0, 0, 0};
  bool complete = digits.size() >= 6;
  double parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    int value = 0;
    for (int j = 0; j < 2; ++j) {
      const size_t at = static_cast<size_t>(i * 2 + j);
      const int d = at < digits.size() ? hexDigit(digits[at]) : 0;
      if (d < 0) complete = false;
      // hexDigit gives -1 for a bad character; max turns it into 0 so that a part cannot go
      // negative.
      value = value * 16 + std::max(d, 0);
    }
    parts[i] = value / 255.0;
  }
  if (!complete) engine::log::write("[HEX2RGB] - Not a six-digit colour: " + std::string(colour));
  return {static_cast<float>(parts[0]), static_cast<float>(parts[1]), static_cast<float>(parts[2]), 1};
}

bool isPointInside(engine::Point p, const engine::Bounds& b) {
  // The comparisons are strict, so a point on the shared edge of two touching boxes hits neither.
  return p.x > b.xMin && p.x < b.xMax && p.y > b.yMin && p.y < b.yMax;
}

bool isPointInside(engine::Point p, const engine::DisplayObject& obj) { return isPointInside(p, obj.contentBounds()); }

bool fileExists(std::string_view fileName, engine::BaseDir base) {
  if (fileName.empty()) throw std::invalid_argument("fileName is missing");
  auto path = engine::rt().files().pathFor(fileName, base);
  if (!path) return false;
  // A path alone does not prove that the file can be read, so it is read and the content dropped.
  return engine::Files::readFile(*path).has_value();
}

// Half of what the screen cuts off the 960 canvas lies above and half below. With a visible height
// of 800 that is 80 each, so a distance of 10 gives y = 90 from the top and 870 from the bottom.
double fromDeviceTopY(double distance) { return distance + (960 - visibleHeight()) / 2; }
double fromDeviceBottomY(double distance) { return 960 - (960 - visibleHeight()) / 2 - distance; }
// The same sum on the 1332 width, with gWideScreenCorrection moving both edges inwards when
// positive. For a visible width of 1200 and no correction, a distance of 10 gives x = 76 from the
// left and 1256 from the right.
double fromDeviceLeftX(double distance) { return gWideScreenCorrection + distance + (1332 - visibleWidth()) / 2; }
double fromDeviceRightX(double distance) {
  return -gWideScreenCorrection + 1332 - (1332 - visibleWidth()) / 2 - distance;
}

void fromDeviceTop(engine::DisplayObject& obj, double distance) { obj.y = fromDeviceTopY(distance); }
void fromDeviceBottom(engine::DisplayObject& obj, double distance) { obj.y = fromDeviceBottomY(distance); }
void fromDeviceLeft(engine::DisplayObject& obj, double distance) { obj.x = fromDeviceLeftX(distance); }
void fromDeviceRight(engine::DisplayObject& obj, double distance) { obj.x = fromDeviceRightX(distance); }

void registerSkeleton(const engine::DisplayObjectPtr& skeleton) {
  // Pruning at each registration keeps the list from growing with dead entries when the scene
  // rarely changes.
  pruneEnded();
  if (skeleton) skeletons().push_back(skeleton);
}

void unregisterSkeleton(const engine::DisplayObject* skeleton) {
  std::erase_if(skeletons(), [skeleton](const std::weak_ptr<engine::DisplayObject>& w) {
    auto s = w.lock();
    return !s || s.get() == skeleton;
  });
}

size_t registeredSkeletons() {
  pruneEnded();
  return skeletons().size();
}

bool gotoScene(const std::string& sceneName, engine::SceneOptions options, bool addToHistory) {
  // A name nobody registered changes nothing: the screen showing keeps its skeletons, and the
  // back history gets no entry that would lead nowhere.
  if (!engine::rt().scenes().hasScene(sceneName)) {
    engine::log::write("[SCENE CHANGE] - No scene named " + sceneName + ": nothing changes");
    return false;
  }
  // Skeletons made outside the scenes' own layers go first, last registered first.
  auto old = std::move(skeletons());
  // The list is moved out first, so a removal that registers or unregisters a skeleton cannot
  // disturb the loop below. A moved-from vector has no guaranteed content, hence the clear.
  skeletons().clear();
  for (auto it = old.rbegin(); it != old.rend(); ++it)
    if (auto s = it->lock()) s->removeSelf();
  // Copied before the move below empties options; the history needs the effect and parameters as
  // well.
  const engine::SceneOptions forHistory = options;
  engine::rt().scenes().gotoScene(sceneName, std::move(options));
  // [back history]
  if (addToHistory && gBackButton) gBackButton->addHistory(sceneName, forHistory);
  // Comes last, so that it acts on the layers as the scene change has left them.
  bringTopLayerForward();
  return true;
}

bool gotoScene(const std::string& sceneName, SceneParams params, double fadeMs, bool addToHistory) {
  engine::SceneOptions options;
  options.effect = fadeMs > 0 ? engine::Effect::Fade : engine::Effect::None;
  options.time = fadeMs;
  options.params = std::move(params);
  return gotoScene(sceneName, std::move(options), addToHistory);
}

}  // namespace pawlette
