#pragma once
// The in-page activities a "game" item of book data can name by its `gamemodule`: no other
// module name makes anything (the scene layer logs it and leaves the item out). Each is
// registered among the item types as "games." + its module (itemtypes.h).
#include <functional>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/itemtypes.h"

namespace pawlette {

class XmlNode;

struct BookGame {
  std::string module;
  ItemTypes::Factory make;
  // The files the activity's item names beyond those of the base (GameAbstract::baseFiles),
  // given the item's resource folder: what the pack's validator looks for.
  std::function<std::vector<std::string>(const XmlNode& item, const std::string& folder)> files;
};

const std::vector<BookGame>& bookGames();
// The activity of that module, or null.
const BookGame* findBookGame(const std::string& module);

}  // namespace pawlette
