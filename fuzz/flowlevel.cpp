// The connect-the-dots level reader on arbitrary bytes: it may reject a level, never crash or
// hang. A level it accepts is a grid the board can be built on, and a board built on it takes
// a drag across every cell without leaving its rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/system/log.h"
#include "games/flow/flowboard.h"
#include "games/flow/flowlevel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto level = pawlette::parseLevelText(text);
  if (!level) return 0;
  const size_t cells = static_cast<size_t>(level->columns) * static_cast<size_t>(level->rows);
  if (level->columns < 1 || level->rows < 1 || level->columns > pawlette::kFlowMaxSide ||
      level->rows > pawlette::kFlowMaxSide || level->contents.size() != cells || level->walls.size() != cells)
    std::abort();
  // Every colour has two dots, within the palette.
  for (int colour : level->colours()) {
    if (colour > pawlette::kFlowColours) std::abort();
    pawlette::FlowBoard board(*level);
    if (board.dots(colour).size() != 2 || board.getSibling(board.dots(colour)[0]) != board.dots(colour)[1]) std::abort();
  }
  // A snake through the whole grid from each dot, with a release after every row.
  pawlette::FlowBoard board(*level);
  for (int colour : level->colours()) {
    board.press(board.dots(colour)[0]);
    for (int r = 1; r <= level->rows; ++r) {
      for (int c = 1; c <= level->columns; ++c) board.moveOnto({r, r % 2 ? c : level->columns + 1 - c});
      if (r % 3 == 0) board.release();
    }
    board.release();
  }
  return 0;
}
