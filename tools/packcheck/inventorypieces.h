#pragma once
// The inventory's pieces file as the inventory reads it: five floors, in order, of ten
// pieces each, with an optional back and front picture. Every picture it names must exist
// under resource/inventory/ at the size the file gives, and its place must be a number, or
// a character comes out with holes or pieces out of place.
#include <filesystem>

#include "packcheck/report.h"

namespace pawlette::packcheck {

void checkInventoryPieces(const std::filesystem::path& pack, Report& report);

}  // namespace pawlette::packcheck
