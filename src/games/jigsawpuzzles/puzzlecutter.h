#pragma once
// Cutting a picture into the classic jigsaw's piece images, on the CPU, so it works with no
// video at all and gives the same pieces on every screen shape.
//
// The picture is taken at the standard 960 x 679 (resampled when its file has another
// size), one picture pixel a canvas unit, so the pieces keep canvas resolution and the board
// shows them at scale 1. Piece i is the rectangle of the layout's item N - i + 1 (the
// backward numbering the masks and snap points share), its box rounded to whole pixels:
// from round(left - width / 2) to round(left + width / 2), and the same down from top, with
// halves rounded up. Parts of a box beyond the picture are transparent.
#include <memory>
#include <vector>

#include "games/jigsawpuzzles/puzzledata.h"

namespace engine {
class Texture;
}

namespace pawlette::jigsaw {

struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelBox&) const = default;
};

PixelBox pixelBox(const LayoutItem& item);

// The pieces in order 1 to N; empty when the picture has no pixels.
std::vector<std::shared_ptr<engine::Texture>> cutPieces(const engine::Texture& picture, const JigsawLayout& layout);

}  // namespace pawlette::jigsaw
