#pragma once
// The core initialisation, run once before the services are built: device settings, the
// global helper functions, the from-device placement functions, the registry of skeletons
// that the wrapped scene change clears, and the wrapped scene change itself. Every app
// module changes scene through pawlette::gotoScene, never through the engine directly, so
// the back history and the persistent top layer stay right.
#include <optional>
#include <string>
#include <string_view>

#include "core/sceneparams.h"
#include "engine/display/display.h"
#include "engine/files/files.h"
#include "engine/scene/scene.h"

namespace pawlette {

struct CoreInitOptions {
  std::optional<uint32_t> seed;  // a fixed seed (tests, --seed); else the clock in whole seconds
};

void coreInit(const CoreInitOptions& options = {});

// "#ed2138" or "ed2138" to red, green, blue in 0..1 (alpha 1); any further digits are
// ignored. An empty text gives four zeros (transparent black). Missing or non-hexadecimal
// digits read as 0, with a log line.
engine::Color hex2rgb(std::string_view colour);

// Strictly inside the bounds, or inside the object's bounds in content coordinates.
bool isPointInside(engine::Point p, const engine::Bounds& bounds);
bool isPointInside(engine::Point p, const engine::DisplayObject& obj);

// True when the file opens for reading. An empty name is a caller's fault and throws
// std::invalid_argument("fileName is missing").
bool fileExists(std::string_view fileName, engine::BaseDir base = engine::BaseDir::Resource);

// Places obj at a distance from the edge of the screen as the player sees it, on the
// 1332 x 960 design canvas; left and right count from the inner edges of the side bars.
void fromDeviceTop(engine::DisplayObject& obj, double distance);
void fromDeviceBottom(engine::DisplayObject& obj, double distance);
void fromDeviceLeft(engine::DisplayObject& obj, double distance);
void fromDeviceRight(engine::DisplayObject& obj, double distance);
double fromDeviceTopY(double distance);
double fromDeviceBottomY(double distance);
double fromDeviceLeftX(double distance);
double fromDeviceRightX(double distance);

// Skeletons made outside a scene layer, removed at the next scene change.
void registerSkeleton(const engine::DisplayObjectPtr& skeleton);
void unregisterSkeleton(const engine::DisplayObject* skeleton);
size_t registeredSkeletons();

// The wrapped scene change: clears the skeleton registry, changes scene, records the change
// in the back button's history when addToHistory, and keeps the back button and the side
// bars in front of everything. A scene name that is not registered is logged and changes
// nothing at all (false).
bool gotoScene(const std::string& sceneName, engine::SceneOptions options = {}, bool addToHistory = true);
// Shorthand with scene parameters and a fade of the given time (0: no fade).
bool gotoScene(const std::string& sceneName, SceneParams params, double fadeMs, bool addToHistory = true);

}  // namespace pawlette
