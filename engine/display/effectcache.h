#pragma once
// What the masks and filters keep on a display object between frames, and the drawing of an
// image's picture (or a part of it) through a substitute texture. Shared by mask.cpp and
// filters.cpp only.
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/filters.h"
#include "engine/display/mask.h"

namespace engine {

struct EffectCache {
  // The filtered copy of an image's picture.
  std::shared_ptr<Texture> filterSource;
  Filter filterKind = Filter::None;
  std::shared_ptr<Texture> filtered;

  // The masked copy of an image's picture: the part of the picture under the mask, with the
  // mask's coverage in its alpha, and where that part lies in the picture (0..1).
  struct BakeKey {
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Mask> mask;
    double width = 0, height = 0, maskX = 0, maskY = 0, maskScaleX = 0, maskScaleY = 0;
    bool operator==(const BakeKey&) const = default;
  };
  BakeKey bakeKey;
  bool baked = false;
  std::shared_ptr<Texture> bakedPicture;  // null: the mask hides the whole picture
  double u0 = 0, v0 = 0, u1 = 1, v1 = 1;

  // Render-target masking: the mask's coverage over the target's pixels, kept while the
  // object and its mask stay where they are.
  struct CoverageKey {
    std::shared_ptr<Mask> mask;
    int w = 0, h = 0;
    Matrix contentToMask;
    bool operator==(const CoverageKey& o) const {
      const Matrix& a = contentToMask;
      const Matrix& b = o.contentToMask;
      return mask == o.mask && w == o.w && h == o.h && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d &&
             a.tx == b.tx && a.ty == b.ty;
    }
  };
  CoverageKey coverageKey;
  std::vector<uint8_t> coverage;
  std::shared_ptr<Texture> composite;  // the last masked frame, alive while it is drawn
};

EffectCache& effectCacheOf(DisplayObject& obj);

// Cells a side of the grid a bent quad is drawn with.
constexpr int kBentQuadCells = 8;

// Draws the part (u0, v0)-(u1, v1) of the image's picture, quad corners included, with
// texture standing in for that part.
void drawImageRegion(const Image& image, RenderContext& ctx, const DrawState& state, Texture* texture, double u0,
                     double v0, double u1, double v1);

}  // namespace engine
