#pragma once
// The memory game's doors: every door holds enough pairs for its largest grid, and every card
// can be made and heard in every language: its picture is there at the size the file gives,
// its sound is there, and a word card's key is translated and its voice spoken in each of the
// languages (either card of a pair may be in any of them).
#include <filesystem>
#include <string>
#include <vector>

#include "packcheck/report.h"

namespace pawlette::packcheck {

void checkMemoryDoors(const std::filesystem::path& pack, const std::vector<std::string>& languages, Report& report);

}  // namespace pawlette::packcheck
