#pragma once
// Floor 4's level data: the level file "games/jigsawpuzzles/resource/puzzles.xml" holds the
// ten doors, each level carrying what its door's game reads; the picture set holds every
// picture a door may draw; every classic level names a layout that the board can play; the
// hidden number puzzle's layout has its nine tiles.
//
// A classic layout is checked as the creator and the board use it: it reads, its grid is
// its name's, it has one item per piece, its outline is there at its size, there is one
// mask per piece, numbered backwards (mask i has the size of the box of item N - i + 1),
// a piece fits the tray's width, and a piece dropped on its own place is taken home by the
// snap rule (no earlier snap point lies within its reach), so every board can be finished.
#include <filesystem>

#include "packcheck/report.h"

namespace pawlette::packcheck {

void checkJigsawPuzzles(const std::filesystem::path& pack, Report& report);
void checkJigsawLayout(const std::filesystem::path& pack, int columns, int rows, Report& report);
void checkHiddenLayout(const std::filesystem::path& pack, Report& report);

}  // namespace pawlette::packcheck
