/*
 * Reads and writes picture bytes directly on the CPU, four bytes to a pixel with alpha last. The
 * functions that build a new picture start from a blank one and fill it, while the rest rewrite
 * their argument row by row. They share one pattern: leave early when a picture has no usable
 * surface, find each row through its pitch, and call changed() once the pixels are written.
 * Masking by centre and scale only builds a matrix and hands over to the matrix version, which
 * does the work.
 */
#include "engine/render/imageops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/display/mask.h"
#include "engine/render/texture.h"

namespace engine::imageops {
namespace {

// Rows are found by pitch, since a surface may pad them beyond width * 4 bytes. The surface must
// exist and y must be inside it. Even a const Texture yields writable bytes here, so callers must
// take care not to write to their source.
uint8_t* row(const Texture& t, int y) {
  return static_cast<uint8_t*>(t.surface()->pixels) + static_cast<ptrdiff_t>(y) * t.surface()->pitch;
}

bool usable(const Texture& t) { return t.surface() && t.width() > 0 && t.height() > 0; }

// Rounds before clamping, so a result slightly outside 0..255 saturates instead of wrapping round.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

std::shared_ptr<Texture> copy(const Texture& source) { return crop(source, 0, 0, source.width(), source.height()); }

std::shared_ptr<Texture> crop(const Texture& source, int x, int y, int w, int h) {
  auto out = Texture::blank(w, h);
  // An empty rectangle holds no pixel of the source: the blank one-pixel picture stays clear.
  if (!out || !usable(source) || w <= 0 || h <= 0) return out;
  // The overlap in source columns. With x = -3 and a width of 10, columns 0 to 6 are read and land
  // from output column 3 on.
  const int x0 = std::max(0, x), x1 = std::min(source.width(), x + out->width());
  // Without this, a negative column count would turn into a huge size_t in the memcpy below. Rows
  // need no such check, as their loop simply does not run.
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
  // From here on the sizes are those of the picture really made, which can differ from the ones
  // asked for.
  w = out->width();
  h = out->height();
  // Source columns and weights are the same on every row: work them out once.
  std::vector<int> xs0(static_cast<size_t>(w)), xs1(static_cast<size_t>(w));
  std::vector<double> wx(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    // Pixel centres are matched, hence the halves. Going from 2 columns to 4, output column 1
    // gives 1.5 * 2 / 4 - 0.5 = 0.25: three quarters of column 0 and one quarter of column 1.
    const double fx = (x + 0.5) * sw / w - 0.5;
    const int x0 = static_cast<int>(std::floor(fx));
    wx[x] = fx - x0;
    // Stored as byte offsets. At the edges both neighbours clamp to the same column, so the border
    // pixel is repeated rather than read past.
    xs0[x] = std::clamp(x0, 0, sw - 1) * 4;
    xs1[x] = std::clamp(x0 + 1, 0, sw - 1) * 4;
  }
  for (int y = 0; y < h; ++y) {
    const double fy = (y + 0.5) * sh / h - 0.5;
    const int y0 = static_cast<int>(std::floor(fy));
    const float ty = static_cast<float>(fy - y0);
    const uint8_t* r0 = row(source, std::clamp(y0, 0, sh - 1));
    const uint8_t* r1 = row(source, std::clamp(y0 + 1, 0, sh - 1));
    uint8_t* dst = row(*out, y);
    for (int x = 0; x < w; ++x) {
      const float tx = static_cast<float>(wx[x]);
      const uint8_t* p[4] = {r0 + xs0[x], r0 + xs1[x], r1 + xs0[x], r1 + xs1[x]};
      const float k[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
      uint8_t* d = dst + x * 4;
      // The AND of the four alphas is 255 only when each of them is 255; then no division by alpha
      // is needed.
      if ((p[0][3] & p[1][3] & p[2][3] & p[3][3]) == 255) {  // opaque, as photos are
        for (int ch = 0; ch < 3; ++ch)
          d[ch] = static_cast<uint8_t>(k[0] * p[0][ch] + k[1] * p[1][ch] + k[2] * p[2][ch] + k[3] * p[3][ch] + 0.5f);
        d[3] = 255;
        continue;
      }
      // Colours are weighted by alpha, so transparent neighbours add no colour.
      float a = 0, c[3] = {0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        const float wa = k[i] * p[i][3];
        a += wa;
        for (int ch = 0; ch < 3; ++ch) c[ch] += wa * p[i][ch];
      }
      // Dividing by the summed alpha gives straight colour again; with no alpha at all the pixel
      // becomes clear black.
      for (int ch = 0; ch < 3; ++ch) d[ch] = a > 0 ? static_cast<uint8_t>(std::min(255.0f, c[ch] / a + 0.5f)) : 0;
      d[3] = static_cast<uint8_t>(std::min(255.0f, a + 0.5f));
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
      // Source-over on straight alpha. White at alpha 0.5 over black at alpha 0.5 gives oa = 0.75
      // and a colour of 255 * 0.5 / 0.75 = 170.
      const double oa = sa + da * (1 - sa);
      // Both pixels are clear: skipping avoids dividing by zero and leaves the target pixel as it
      // was.
      if (oa <= 0) continue;
      for (int c = 0; c < 3; ++c) dp[c] = toByte((sp[c] * sa + dp[c] * da * (1 - sa)) / oa);
      dp[3] = toByte(oa * 255.0);
    }
  }
  target.changed();
}

void applyMask(Texture& image, const Mask& mask, const Matrix& m) {
  if (!usable(image)) return;
  // A mask at its own size on whole pixels (a jigsaw piece) needs no blending between its
  // pixels: every image pixel centre falls on a mask pixel centre.
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
    const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
    for (int y = 0; y < image.height(); ++y) {
      uint8_t* p = row(image, y);
      for (int x = 0; x < image.width(); ++x) {
        uint8_t& alpha = p[x * 4 + 3];
        // Adding 127 rounds the division to the nearest value, and a mask value of 255 leaves
        // alpha exactly as it was.
        if (alpha != 0) alpha = static_cast<uint8_t>((alpha * mask.at(x + ox, y + oy) + 127) / 255);
      }
    }
    image.changed();
    return;
  }
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = row(image, y);
    // The matrix is applied once a row; each step right then adds (a, b). The step sits in the
    // loop header so that skipped clear pixels still advance it.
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
  // A zero scale cannot be inverted, so every pixel is sent to the one point (-1, -1), outside the
  // mask.
  if (scaleX == 0 || scaleY == 0) return applyMask(image, mask, Matrix{0, 0, 0, 0, -1, -1});
  // Read from right to left. For a mask 100 wide at centreX 300 and scaleX 2, image x 320 becomes
  // 20, then 10, then mask x 60.
  const Matrix m = Matrix::translate(mask.width() / 2.0, mask.height() / 2.0) * Matrix::scale(1 / scaleX, 1 / scaleY) *
                   Matrix::translate(-centreX, -centreY);
  applyMask(image, mask, m);
}

void unpremultiply(Texture& image) {
  if (!usable(image)) return;
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* p = row(image, y);
    for (int x = 0; x < image.width(); ++x) {
      uint8_t* px = p + x * 4;
      // Half of alpha is added to round the division: a stored 64 at alpha 128 gives (16320 + 64)
      // / 128 = 128. The min caps a channel that is larger than its alpha.
      const int a = px[3];
      for (int c = 0; c < 3; ++c)
        px[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255, (px[c] * 255 + a / 2) / a));
    }
  }
  image.changed();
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
      // The weights add up to 256, so the shift by 8 divides by their sum and 128 rounds. White
      // stays 255 and pure red becomes 77.
      const uint8_t l = static_cast<uint8_t>((77 * px[0] + 150 * px[1] + 29 * px[2] + 128) >> 8);
      px[0] = px[1] = px[2] = l;
    }
  }
  image.changed();
}

}  // namespace engine::imageops
