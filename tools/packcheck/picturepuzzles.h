#pragma once
// The floor-4 doors whose games cut pictures into masked pieces, beyond what the level
// file's own check (jigsaws.h) and the tables look at:
//
// - every fill-the-gaps game names a base, pieces and masks that are there at the sizes the
//   game draws them; each piece's place lies on the base, where the base shows a gap in the
//   gap colour wherever the piece's mask is open, so the gap is cut by the piece's own
//   mask; and each piece waits further from its place than a drop that snaps;
// - the rotation door's own pictures, and the one-by-one door's square pictures, are there
//   for every picture number the door draws.
#include <filesystem>

#include "packcheck/report.h"

namespace pawlette::packcheck {

void checkPicturePuzzles(const std::filesystem::path& pack, Report& report);

}  // namespace pawlette::packcheck
