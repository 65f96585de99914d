#pragma once
// The item types of layer XML by type name: "image", "group", "button", "elasticbutton",
// "simpletext", "emitter" and "spineobject" are there from the start. The in-page games
// register under "games." followed by their module ("games.language.traceshapes"), since a
// "game" item names its activity by `gamemodule`.
#include <functional>
#include <string>

#include "core/booksystem/sceneitems/sceneitem.h"

namespace pawlette::ItemTypes {

using Factory = std::function<SceneItemPtr()>;

// Adds or replaces a type.
void registerType(const std::string& name, Factory factory);
void unregisterType(const std::string& name);
bool has(const std::string& name);

// A fresh item of the type, or null when no type has that name.
SceneItemPtr make(const std::string& name);

// The registry name of a "game" item's activity.
inline std::string gameTypeName(const std::string& gameModule) { return "games." + gameModule; }

}  // namespace pawlette::ItemTypes
