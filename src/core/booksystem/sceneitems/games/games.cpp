/*
 * Maps each module name to a factory and a file lister, in one table built on first use and
 * searched by exact, case-sensitive name. Making a game and listing its files therefore share the
 * same entry.
 */
#include "core/booksystem/sceneitems/games/games.h"

#include "core/booksystem/sceneitems/games/language/traceshapes.h"
#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"
#include "core/booksystem/sceneitems/games/sortandclassify/fillthegaps.h"
#include "core/booksystem/sceneitems/games/sortandclassify/touchthecontinent.h"

namespace pawlette {
namespace {

template <class T>
BookGame game(std::string module) {
  // T::files binds statically, so an activity without its own gets the base's empty list.
  return {std::move(module), [] { return std::make_shared<T>(); },
          [](const XmlNode& item, const std::string& folder) { return T::files(item, folder); }};
}

}  // namespace

const std::vector<BookGame>& bookGames() {
  static const std::vector<BookGame> games = {
      game<GameFillTheGaps>("sortandclassify.fillthegaps"),
      game<GameTouchTheContinent>("sortandclassify.touchthecontinent"),
      game<GameColourAsReference>(GameColourAsReference::kModule),
      game<GameTraceShapes>(GameTraceShapes::kModule),
  };
  return games;
}

const BookGame* findBookGame(const std::string& module) {
  // Returned pointers stay valid: the table never changes.
  for (const auto& g : bookGames())
    if (g.module == module) return &g;
  return nullptr;
}

}  // namespace pawlette
