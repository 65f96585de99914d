/*
 * Recolours an image's picture and draws it over the whole quad, with the image's effect cache
 * carrying the copy from one frame to the next.
 */
#include "engine/display/filters.h"

#include "engine/display/display.h"
#include "engine/display/effectcache.h"
#include "engine/render/imageops.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<Texture> filteredTexture(Image& image) {
  const auto& picture = image.texture();
  if (!picture || image.filter == Filter::None) return picture;
  EffectCache& cache = effectCacheOf(image);
  if (cache.filtered && cache.filterSource == picture && cache.filterKind == image.filter) return cache.filtered;
  // Pictures are shared between images, so the filter works on a copy of its own.
  auto copy = imageops::copy(*picture);
  // The cache is untouched here, so the next call tries again.
  if (!copy) return picture;
  if (image.filter == Filter::Invert)
    imageops::invert(*copy);
  else
    imageops::greyscale(*copy);
  // Holding the source keeps it alive, so no new texture can reuse its address and pass the
  // comparison above.
  cache.filterSource = picture;
  cache.filterKind = image.filter;
  cache.filtered = std::move(copy);
  return cache.filtered;
}

void drawFiltered(Image& image, RenderContext& ctx, const DrawState& state) {
  auto picture = filteredTexture(image);
  drawImageRegion(image, ctx, state, picture.get(), 0, 0, 1, 1);
}

}  // namespace engine
