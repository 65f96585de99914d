/*
 * Maps type names to factories in one shared table, and makes items by looking a name up and
 * calling its factory. The table is filled on first use, whichever function comes first, so a type
 * registered early still replaces a built-in one. Changes last for the rest of the run.
 */
#include "core/booksystem/sceneitems/itemtypes.h"

#include <map>

#include "core/booksystem/sceneitems/games/games.h"
#include "core/booksystem/sceneitems/sceneitembutton.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/booksystem/sceneitems/sceneitememitter.h"
#include "core/booksystem/sceneitems/sceneitemgroup.h"
#include "core/booksystem/sceneitems/sceneitemimage.h"
#include "core/booksystem/sceneitems/sceneitemsimpletext.h"
#include "core/booksystem/sceneitems/sceneitemspineobject.h"

namespace pawlette::ItemTypes {
namespace {

template <class T>
Factory of() {
  return [] { return std::make_shared<T>(); };
}

std::map<std::string, Factory>& table() {
  static std::map<std::string, Factory> types = {
      {"image", of<SceneItemImage>()},
      {"group", of<SceneItemGroup>()},
      {"button", of<SceneItemButton>()},
      {"elasticbutton", of<SceneItemElasticButton>()},
      {"simpletext", of<SceneItemSimpleText>()},
      {"emitter", of<SceneItemEmitter>()},
      {"spineobject", of<SceneItemSpineObject>()},
  };
  // Runs once, after the built-in entries exist. emplace leaves an existing name alone, so of two
  // games with the same module the first one stays.
  static const bool withGames = [] {
    for (const auto& game : bookGames()) types.emplace(gameTypeName(game.module), game.make);
    return true;
  }();
  (void)withGames;
  return types;
}

}  // namespace

// The factory must hold a callable, because make calls it unchecked and an empty std::function
// throws.
void registerType(const std::string& name, Factory factory) { table()[name] = std::move(factory); }

void unregisterType(const std::string& name) { table().erase(name); }

bool has(const std::string& name) { return table().count(name) > 0; }

SceneItemPtr make(const std::string& name) {
  const auto it = table().find(name);
  return it == table().end() ? nullptr : it->second();
}

}  // namespace pawlette::ItemTypes
