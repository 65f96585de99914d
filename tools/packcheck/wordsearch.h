#pragma once
// The word search's levels: every level of every door can be built, whatever words the game
// draws and wherever it places them. A level passes when its numbers read, it fits the
// screen, its pictures allow enough different words, no set of words placed before can leave
// the next one without room (the game's own proof), and every picture it names is there at
// the size a cell shows it.
#include <filesystem>

#include "packcheck/report.h"

namespace pawlette::packcheck {

void checkWordSearchLevels(const std::filesystem::path& pack, Report& report);

}  // namespace pawlette::packcheck
