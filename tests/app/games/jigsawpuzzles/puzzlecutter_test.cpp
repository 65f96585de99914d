// Cutting a picture into piece images: each piece holds exactly its box of the picture at
// 960 x 679, in the backward order the masks and snap points share.
#include "games/jigsawpuzzles/puzzlecutter.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace jg = pawlette::jigsaw;

namespace {

// A picture whose every pixel says where it is: red and green the low bits of x and y, blue
// their high bits.
std::shared_ptr<engine::Texture> positionPicture(int w, int h) {
  auto t = engine::Texture::blank(w, h);
  auto* s = t->surface();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<uint8_t>(x & 255), p[1] = static_cast<uint8_t>(y & 255);
      p[2] = static_cast<uint8_t>((x >> 8) << 4 | (y >> 8)), p[3] = 255;
    }
  t->changed();
  return t;
}

bool showsPicturePixel(const engine::Texture& piece, int px, int py, int x, int y) {
  const SDL_Color c = piece.pixel(px, py);
  return c.r == (x & 255) && c.g == (y & 255) && c.b == ((x >> 8) << 4 | (y >> 8)) && c.a == 255;
}

jg::JigsawLayout layoutOf(std::vector<jg::LayoutItem> items, int rows, int columns) {
  jg::JigsawLayout l;
  l.width = 960, l.height = 679, l.rows = rows, l.columns = columns;
  l.items = std::move(items);
  return l;
}

TEST(JigsawCutter, BoxesAreRoundedToWholePixelsHalvesUp) {
  struct Row {
    jg::LayoutItem item;
    jg::PixelBox box;
  };
  const Row rows[] = {
      {{100, 50, 40, 20}, {80, 40, 40, 20}},
      {{10.5, 10.5, 3, 3}, {9, 9, 3, 3}},          // 9 .. 12
      {{10.25, 10.75, 3.5, 3.5}, {9, 9, 3, 4}},    // 8.5 -> 9 .. 12 and 9 .. 12.5 -> 13
      {{160, 113.17, 458.75, 365.08}, {-69, -69, 458, 365}},
      {{0, 0, 10, 10}, {-5, -5, 10, 10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item.left);
    EXPECT_EQ(jg::pixelBox(row.item), row.box);
  }
}

TEST(JigsawCutter, PieceIHoldsTheBoxOfItemNMinusIPlusOne) {
  // Three items of different boxes: the pieces come back last item first.
  const auto layout = layoutOf({{100, 100, 40, 20}, {500, 300, 60, 30}, {940, 670, 80, 50}}, 1, 3);
  const auto picture = positionPicture(960, 679);
  const auto pieces = jg::cutPieces(*picture, layout);
  ASSERT_EQ(pieces.size(), 3u);
  struct Want {
    int w, h, x0, y0;
  };
  const Want wants[] = {{80, 50, 900, 645}, {60, 30, 470, 285}, {40, 20, 80, 90}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const auto& piece = *pieces[static_cast<size_t>(i)];
    const Want& w = wants[i];
    ASSERT_EQ(piece.width(), w.w);
    ASSERT_EQ(piece.height(), w.h);
    EXPECT_TRUE(showsPicturePixel(piece, 0, 0, w.x0, w.y0));
    EXPECT_TRUE(showsPicturePixel(piece, w.w / 2, w.h / 3, w.x0 + w.w / 2, w.y0 + w.h / 3));
  }
  // The third item's box runs 20 pixels past the right edge and 16 past the bottom: clear there.
  EXPECT_TRUE(showsPicturePixel(*pieces[0], 59, 33, 959, 678));
  EXPECT_EQ(pieces[0]->pixel(60, 10).a, 0);
  EXPECT_EQ(pieces[0]->pixel(10, 34).a, 0);
}

TEST(JigsawCutter, APictureOfAnotherSizeIsCutAsShownAt960By679) {
  const auto layout = layoutOf({{480, 339.5, 960, 679}}, 1, 1);
  auto small = engine::Texture::blank(96, 68);
  const auto pieces = jg::cutPieces(*small, layout);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0]->width(), 960);
  EXPECT_EQ(pieces[0]->height(), 679);
}

}  // namespace
