/*
 * Brings the picture to the standard size if needed, then crops it once for each piece, using the
 * box that pixelBox rounds from the layout's item.
 */
#include "games/jigsawpuzzles/puzzlecutter.h"

#include <cmath>

#include "engine/render/imageops.h"
#include "engine/render/texture.h"

namespace pawlette::jigsaw {
namespace {

int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

PixelBox pixelBox(const LayoutItem& item) {
  // Edges are rounded, not the width, so neighbours sharing an edge meet without gap or overlap:
  // left 100, width 51 ends at 125.5, so 126, where an item at left 151 of that width begins.
  const int x0 = roundHalfUp(item.left - item.width / 2), x1 = roundHalfUp(item.left + item.width / 2);
  const int y0 = roundHalfUp(item.top - item.height / 2), y1 = roundHalfUp(item.top + item.height / 2);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::shared_ptr<engine::Texture>> cutPieces(const engine::Texture& picture, const JigsawLayout& layout) {
  std::vector<std::shared_ptr<engine::Texture>> pieces;
  if (picture.width() <= 0 || picture.height() <= 0) return pieces;
  const int w = static_cast<int>(kPictureWidth), h = static_cast<int>(kPictureHeight);
  std::shared_ptr<engine::Texture> resampled;
  const engine::Texture* source = &picture;
  if (picture.width() != w || picture.height() != h) {
    // source is a bare pointer, so resampled must outlive the loop.
    resampled = engine::imageops::resized(picture, w, h);
    source = resampled.get();
  }
  const int n = layout.pieceCount();
  pieces.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const PixelBox box = pixelBox(layout.itemOfPiece(i));
    pieces.push_back(engine::imageops::crop(*source, box.x, box.y, box.width, box.height));
  }
  return pieces;
}

}  // namespace pawlette::jigsaw
