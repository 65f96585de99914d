#include "engine/display/mask.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/effectcache.h"
#include "engine/display/quadmap.h"
#include "engine/render/imageops.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

// Render targets larger than this on a side are cut down: no screen needs more, and a
// damaged mask scale must not ask the video driver for a giant texture.
constexpr double kMaxTargetSide = 4096;

bool gGpuMasking = true;

std::map<std::string, std::weak_ptr<Mask>>& maskCache() {
  static std::map<std::string, std::weak_ptr<Mask>> c;
  return c;
}

Point maskCentre(const DisplayObject& obj) {
  if (dynamic_cast<const Group*>(&obj)) return {0, 0};
  const Bounds box = obj.contentBox();
  if (box.empty()) return {0, 0};
  return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

void drawMaskedImage(Image& image, RenderContext& ctx, const DrawState& state);
void drawThroughTarget(DisplayObject& obj, Renderer& renderer, const DrawState& state);

}  // namespace

// ---- Mask ----------------------------------------------------------------------------

std::shared_ptr<Mask> Mask::load(const std::filesystem::path& path) {
  const std::string key = path.string();
  if (auto it = maskCache().find(key); it != maskCache().end())
    if (auto m = it->second.lock()) return m;
  auto picture = Texture::load(path);  // logs a picture it cannot read
  if (!picture) return nullptr;
  auto m = fromTexture(*picture);
  maskCache()[key] = m;
  return m;
}

std::shared_ptr<Mask> Mask::fromTexture(const Texture& picture) {
  auto m = std::make_shared<Mask>();
  m->w_ = picture.width();
  m->h_ = picture.height();
  m->cover_.resize(static_cast<size_t>(m->w_) * m->h_);
  for (int y = 0; y < m->h_; ++y)
    for (int x = 0; x < m->w_; ++x) {
      const SDL_Color c = picture.pixel(x, y);
      const int luminance = (77 * c.r + 150 * c.g + 29 * c.b + 128) >> 8;
      m->cover_[static_cast<size_t>(y) * m->w_ + x] = static_cast<uint8_t>((luminance * c.a + 127) / 255);
    }
  return m;
}

const std::shared_ptr<Texture>& Mask::alphaPicture() const {
  if (alphaPicture_) return alphaPicture_;
  alphaPicture_ = Texture::blank(w_ + 2, h_ + 2);
  if (!alphaPicture_) return alphaPicture_;
  SDL_Surface* s = alphaPicture_->surface();
  for (int y = 0; y < h_; ++y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y + 1) * s->pitch + 4;
    for (int x = 0; x < w_; ++x, p += 4) {
      p[0] = p[1] = p[2] = 255;
      p[3] = at(x, y);
    }
  }
  alphaPicture_->changed();
  return alphaPicture_;
}

float Mask::coverage(double x, double y) const {
  if (!(x >= 0 && y >= 0 && x < w_ && y < h_)) return 0;
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  // Inside the picture the border pixels extend to its edge; outside it everything hides.
  const int xa = std::max(x0, 0), xb = std::min(x0 + 1, w_ - 1);
  const int ya = std::max(y0, 0), yb = std::min(y0 + 1, h_ - 1);
  const uint8_t* r0 = cover_.data() + static_cast<size_t>(ya) * w_;
  const uint8_t* r1 = cover_.data() + static_cast<size_t>(yb) * w_;
  const double top = r0[xa] * (1 - tx) + r0[xb] * tx;
  const double bottom = r1[xa] * (1 - tx) + r1[xb] * tx;
  return static_cast<float>((top * (1 - ty) + bottom * ty) * (1.0 / 255.0));
}

// ---- Placement and hit-testing ---------------------------------------------------------

Matrix maskFromLocal(const DisplayObject& obj) {
  if (!obj.mask || obj.maskScaleX == 0 || obj.maskScaleY == 0) return {0, 0, 0, 0, -1, -1};
  const Point c = maskCentre(obj);
  return Matrix::translate(obj.mask->width() / 2.0, obj.mask->height() / 2.0) *
         Matrix::scale(1 / obj.maskScaleX, 1 / obj.maskScaleY) * Matrix::translate(-(c.x + obj.maskX), -(c.y + obj.maskY));
}

bool maskOpenAt(const DisplayObject& obj, Point local) {
  if (!obj.mask) return true;
  const Point m = maskFromLocal(obj).apply(local);
  return obj.mask->coverage(m.x, m.y) >= 0.5f;
}

bool masksAllow(const DisplayObject& obj, Point content) {
  const BoundsWalk walk;
  for (const DisplayObject* o = &obj; o; o = o->parent()) {
    if (!o->mask) continue;
    // A masked object squashed flat (scale 0) shows nothing anywhere; its inverse transform
    // would take every point to its centre.
    const Matrix world = o->worldTransform();
    if (std::abs(world.determinant()) < 1e-12) return false;
    if (!maskOpenAt(*o, world.inverse().apply(content))) return false;
  }
  return true;
}

// ---- Drawing ---------------------------------------------------------------------------

void setGpuMasking(bool enabled) { gGpuMasking = enabled; }
bool gpuMasking() { return gGpuMasking; }

EffectCache& effectCacheOf(DisplayObject& obj) {
  if (!obj.effectCache) obj.effectCache = std::make_shared<EffectCache>();
  return *obj.effectCache;
}

void drawImageRegion(const Image& image, RenderContext& ctx, const DrawState& state, Texture* texture, double u0,
                     double v0, double u1, double v1) {
  const double w = image.width, h = image.height;
  const double* c = image.corners;
  const QuadMap quad({c[0], c[1]}, {c[2], h + c[3]}, {w + c[4], h + c[5]}, {w + c[6], c[7]});
  // A bent quad is drawn as a grid of small cells, fine enough that each cell's straight
  // stretch follows the projection with no visible seam; a flat one is one cell.
  const int n = quad.flat() ? 1 : kBentQuadCells;
  Color colour = state.tint;
  colour.a *= state.alpha;
  // Every picture is drawn through here, each frame: the grid lives on the stack.
  constexpr int kMost = kBentQuadCells;
  Vertex vertices[(kMost + 1) * (kMost + 1)];
  int indices[6 * kMost * kMost];
  size_t vertexCount = 0, indexCount = 0;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      const double s = static_cast<double>(i) / n, t = static_cast<double>(j) / n;
      const Point p = state.world.apply(quad.at(u0 + (u1 - u0) * s, v0 + (v1 - v0) * t));
      vertices[vertexCount++] = {static_cast<float>(p.x), static_cast<float>(p.y), colour, static_cast<float>(s),
                                 static_cast<float>(t)};
    }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Corners of the cell in drawing order: top-left, bottom-left, bottom-right, top-right.
      const int tl = i * (n + 1) + j, bl = tl + 1, br = bl + (n + 1), tr = tl + (n + 1);
      for (int k : {tl, bl, br, tl, br, tr}) indices[indexCount++] = k;
    }
  ctx.drawTriangles(texture, std::span<const Vertex>(vertices, vertexCount),
                    std::span<const int>(indices, indexCount), image.blend);
}

void drawMasked(DisplayObject& obj, RenderContext& ctx, const DrawState& state) {
  if (!obj.mask) return obj.draw(ctx, state);
  if (auto* image = dynamic_cast<Image*>(&obj)) return drawMaskedImage(*image, ctx, state);
  if (auto* renderer = dynamic_cast<Renderer*>(&ctx)) return drawThroughTarget(obj, *renderer, state);
  // Contexts without targets (recorders in tests) see the content unmasked.
  obj.draw(ctx, state);
}

namespace {

// Bakes the mask into a copy of the part of the picture it covers.
void bake(Image& image, EffectCache& cache, const std::shared_ptr<Texture>& picture) {
  cache.baked = true;
  cache.bakedPicture = nullptr;
  const Mask& mask = *image.mask;
  const int tw = picture->width(), th = picture->height();
  if (image.width <= 0 || image.height <= 0 || tw <= 0 || th <= 0) return;
  const double sx = tw / image.width, sy = th / image.height;  // picture pixels per unit
  const Matrix toMask = maskFromLocal(image);
  const Bounds box = toMask.inverse().applyToBox(Bounds::box(0, 0, mask.width(), mask.height()));
  if (box.empty()) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(box.xMin * sx)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.yMin * sy)));
  const int x1 = std::min(tw, static_cast<int>(std::ceil(box.xMax * sx)));
  const int y1 = std::min(th, static_cast<int>(std::ceil(box.yMax * sy)));
  if (x1 <= x0 || y1 <= y0) return;
  auto part = imageops::crop(*picture, x0, y0, x1 - x0, y1 - y0);
  if (!part) return;
  imageops::applyMask(*part, mask, toMask * Matrix::scale(1 / sx, 1 / sy) * Matrix::translate(x0, y0));
  cache.bakedPicture = std::move(part);
  cache.u0 = static_cast<double>(x0) / tw;
  cache.v0 = static_cast<double>(y0) / th;
  cache.u1 = static_cast<double>(x1) / tw;
  cache.v1 = static_cast<double>(y1) / th;
}

void drawMaskedImage(Image& image, RenderContext& ctx, const DrawState& state) {
  std::shared_ptr<Texture> picture = filteredTexture(image);
  if (!picture) return;
  EffectCache& cache = effectCacheOf(image);
  const EffectCache::BakeKey key{picture,     image.mask,     image.width,     image.height,
                                 image.maskX, image.maskY,    image.maskScaleX, image.maskScaleY};
  if (!cache.baked || !(cache.bakeKey == key)) {
    cache.bakeKey = key;
    bake(image, cache, picture);
  }
  if (!cache.bakedPicture) return;
  drawImageRegion(image, ctx, state, cache.bakedPicture.get(), cache.u0, cache.v0, cache.u1, cache.v1);
}

// The mask's coverage at every pixel centre of a target standing for the content rectangle
// whose top-left corner is (x0, y0).
void computeCoverage(EffectCache& cache, const Mask& mask, const Matrix& contentToMask, double x0, double y0, int w,
                     int h) {
  cache.coverage.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    Point m = contentToMask.apply({x0 + 0.5, y0 + y + 0.5});
    for (int x = 0; x < w; ++x, m.x += contentToMask.a, m.y += contentToMask.b)
      cache.coverage[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::lround(mask.coverage(m.x, m.y) * 255));
  }
}

// The target holds colours blended over transparent black, that is multiplied by their
// alpha; they are divided back while the mask's coverage goes into the alpha.
void maskPixels(Texture& image, const std::vector<uint8_t>& coverage) {
  SDL_Surface* s = image.surface();
  for (int y = 0; y < s->h; ++y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    const uint8_t* cov = coverage.data() + static_cast<size_t>(y) * s->w;
    for (int x = 0; x < s->w; ++x, p += 4) {
      const int a = p[3];
      if (a == 0) continue;
      const int c = cov[x];
      if (c == 0) {
        p[0] = p[1] = p[2] = p[3] = 0;
        continue;
      }
      if (a < 255)
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, (p[k] * 255 + a / 2) / a));
      p[3] = static_cast<uint8_t>((a * c + 127) / 255);
    }
  }
  image.changed();
}

void drawThroughTarget(DisplayObject& obj, Renderer& renderer, const DrawState& state) {
  const Mask& mask = *obj.mask;
  const Matrix localToMask = maskFromLocal(obj);
  const Matrix contentToMask = localToMask * state.world.inverse();
  const Bounds box = (state.world * localToMask.inverse()).applyToBox(Bounds::box(0, 0, mask.width(), mask.height()));
  if (box.empty() || box.width() < 0.5 || box.height() < 0.5) return;
  Bounds rect = Bounds::box(std::floor(box.xMin), std::floor(box.yMin), std::ceil(box.xMax), std::ceil(box.yMax));
  if (rect.width() > kMaxTargetSide || rect.height() > kMaxTargetSide) {
    // A mask far larger than any screen: only the part over the content area can be seen.
    const double w = Runtime::hasCurrent() ? rt().content().width : kMaxTargetSide;
    const double h = Runtime::hasCurrent() ? rt().content().height : kMaxTargetSide;
    rect = Bounds::box(std::max(rect.xMin, 0.0), std::max(rect.yMin, 0.0), std::min(rect.xMax, w), std::min(rect.yMax, h));
    if (rect.empty() || rect.width() < 1 || rect.height() < 1) return;
  }

  // The content is drawn opaque and untinted, then the masked result takes the object's
  // alpha and tint as one layer.
  DrawState inner = state;
  inner.alpha = 1;
  inner.tint = Color{};
  Color colour = state.tint;
  colour.a *= state.alpha;
  const auto drawContent = [&](RenderContext& ctx) { obj.draw(ctx, inner); };
  if (gGpuMasking) {
    const Matrix toCoverage = Matrix::scale(1.0 / (mask.width() + 2), 1.0 / (mask.height() + 2)) *
                              Matrix::translate(1, 1) * contentToMask;
    if (const auto& picture = mask.alphaPicture())
      if (renderer.drawMaskedLayer(rect, drawContent, *picture, toCoverage, colour)) return;
  }
  auto image = renderer.renderToImage(rect, drawContent);
  if (!image) return;

  EffectCache& cache = effectCacheOf(obj);
  const EffectCache::CoverageKey key{obj.mask, image->width(), image->height(),
                                     contentToMask * Matrix::translate(rect.xMin, rect.yMin)};
  if (!(cache.coverageKey == key) || cache.coverage.size() != static_cast<size_t>(image->width()) * image->height()) {
    cache.coverageKey = key;
    computeCoverage(cache, mask, contentToMask, rect.xMin, rect.yMin, image->width(), image->height());
  }
  maskPixels(*image, cache.coverage);
  cache.composite = image;

  const float x0 = static_cast<float>(rect.xMin), y0 = static_cast<float>(rect.yMin);
  const float x1 = x0 + image->width(), y1 = y0 + image->height();
  const Vertex v[4] = {{x0, y0, colour, 0, 0}, {x0, y1, colour, 0, 1}, {x1, y1, colour, 1, 1}, {x1, y0, colour, 1, 0}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  renderer.drawTriangles(image.get(), v, idx, obj.blend);
}

}  // namespace
}  // namespace engine
