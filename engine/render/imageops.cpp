#include "engine/render/imageops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/display/mask.h"
#include "engine/render/texture.h"

namespace engine::imageops {
namespace {

uint8_t* row(const Texture& t, int y) {
  return static_cast<uint8_t*>(t.surface()->pixels) + static_cast<ptrdiff_t>(y) * t.surface()->pitch;
}

bool usable(const Texture& t) { return t.surface() && t.width() > 0 && t.height() > 0; }

uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::shared_ptr<Texture> copy(const Texture& source) { return crop(source, 0, 0, source.width(), source.height()); }

std::shared_ptr<Texture> crop(const Texture& source, int x, int y, int w, int h) {
  auto out = Texture::blank(w, h);
  if (!out || !usable(source)) return out;
  const int x0 = std::max(0, x), x1 = std::min(source.width(), x + out->width());
  if (x1 <= x0) return out;
  for (int yy = std::max(0, y); yy < std::min(source.height(), y + out->height()); ++yy)
    std::memcpy(row(*out, yy - y) + (x0 - x) * 4, row(source, yy) + x0 * 4, static_cast<size_t>(x1 - x0) * 4);
  out->changed();
  return out;
}

std::shared_ptr<Texture> resized(const Texture& source, int w, int h) {
  auto out = Texture::blank(w, h);
  if (!out || !usable(source)) return out;
  const int sw = source.width(), sh = source.height();
  w = out->width();
  h = out->height();
  auto texel = [&](int x, int y, int c) -> double {
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    const uint8_t* p = row(source, y) + x * 4;
    return c == 3 ? p[3] : p[c] * (p[3] / 255.0);  // colours premultiplied for the blend
  };
  for (int y = 0; y < h; ++y) {
    const double fy = (y + 0.5) * sh / h - 0.5;
    const int y0 = static_cast<int>(std::floor(fy));
    const double ty = fy - y0;
    uint8_t* dst = row(*out, y);
    for (int x = 0; x < w; ++x) {
      const double fx = (x + 0.5) * sw / w - 0.5;
      const int x0 = static_cast<int>(std::floor(fx));
      const double tx = fx - x0;
      double v[4];
      for (int c = 0; c < 4; ++c) {
        const double top = texel(x0, y0, c) * (1 - tx) + texel(x0 + 1, y0, c) * tx;
        const double bottom = texel(x0, y0 + 1, c) * (1 - tx) + texel(x0 + 1, y0 + 1, c) * tx;
        v[c] = top * (1 - ty) + bottom * ty;
      }
      const double a = v[3];
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = a > 0 ? toByte(v[c] * 255.0 / a) : 0;
      dst[x * 4 + 3] = toByte(a);
    }
  }
  out->changed();
  return out;
}

void compose(Texture& target, const Texture& source, int x, int y) {
  if (!usable(target) || !usable(source)) return;
  const int x0 = std::max(0, x), x1 = std::min(target.width(), x + source.width());
  const int y0 = std::max(0, y), y1 = std::min(target.height(), y + source.height());
  for (int ty = y0; ty < y1; ++ty) {
    uint8_t* d = row(target, ty);
    const uint8_t* s = row(source, ty - y);
    for (int tx = x0; tx < x1; ++tx) {
      const uint8_t* sp = s + (tx - x) * 4;
      uint8_t* dp = d + tx * 4;
      const double sa = sp[3] / 255.0, da = dp[3] / 255.0;
      const double oa = sa + da * (1 - sa);
      if (oa <= 0) continue;
      for (int c = 0; c < 3; ++c) dp[c] = toByte((sp[c] * sa + dp[c] * da * (1 - sa)) / oa);
      dp[3] = toByte(oa * 255.0);
    }
  }
  target.changed();
}

void applyMask(Texture& image, const Mask& mask, const Matrix& m) {
  if (!usable(image)) return;
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = row(image, y);
    Point at = m.apply({0.5, y + 0.5});
    for (int x = 0; x < image.width(); ++x, at.x += m.a, at.y += m.b) {
      uint8_t& alpha = p[x * 4 + 3];
      if (alpha == 0) continue;
      alpha = toByte(alpha * mask.coverage(at.x, at.y));
    }
  }
  image.changed();
}

void applyMask(Texture& image, const Mask& mask, double centreX, double centreY, double scaleX, double scaleY) {
  if (scaleX == 0 || scaleY == 0) return applyMask(image, mask, Matrix{0, 0, 0, 0, -1, -1});
  const Matrix m = Matrix::translate(mask.width() / 2.0, mask.height() / 2.0) * Matrix::scale(1 / scaleX, 1 / scaleY) *
                   Matrix::translate(-centreX, -centreY);
  applyMask(image, mask, m);
}

void invert(Texture& image) {
  if (!usable(image)) return;
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = row(image, y);
    for (int x = 0; x < image.width(); ++x)
      for (int c = 0; c < 3; ++c) p[x * 4 + c] = static_cast<uint8_t>(255 - p[x * 4 + c]);
  }
  image.changed();
}

void greyscale(Texture& image) {
  if (!usable(image)) return;
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = row(image, y);
    for (int x = 0; x < image.width(); ++x) {
      uint8_t* px = p + x * 4;
      const uint8_t l = static_cast<uint8_t>((77 * px[0] + 150 * px[1] + 29 * px[2] + 128) >> 8);
      px[0] = px[1] = px[2] = l;
    }
  }
  image.changed();
}

}  // namespace engine::imageops
