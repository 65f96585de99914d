#pragma once
// Greyscale masks on display objects: white shows, black hides, grey shows in part, and
// nothing shows outside the mask picture. A mask is placed in the object's own units: its
// centre on the object's centre (a group's origin), moved by maskX and maskY, its picture
// at one unit a pixel times maskScaleX and maskScaleY. Setting the object's mask to null
// removes it.
//
// Masked images are baked once into a masked copy of their picture (again only when the
// picture, the mask or its placement changes). Other masked objects, groups above all, are
// drawn each frame through a render target, so content moving under the mask stays right.
// Hit-testing reads the mask's CPU pixels, so it works with no video at all.
//
//   piece->mask = engine::Mask::load(*rt().files().pathFor("games/.../mask1.png"));
//   piece->maskScaleX = piece->maskScaleY = 1 / s;
//
// A baked picture is keyed by the picture object: code that edits a picture's pixels in
// place after it was drawn masked gives the image a new picture (or a new mask) instead.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/display/geometry.h"

namespace engine {

class DisplayObject;
class Texture;
class RenderContext;
struct DrawState;

class Mask {
 public:
  // Loads a mask picture (shared by path); nothing and a log line when it cannot be read.
  static std::shared_ptr<Mask> load(const std::filesystem::path& path);
  static std::shared_ptr<Mask> fromTexture(const Texture& picture);

  int width() const { return w_; }
  int height() const { return h_; }
  // How open the mask is at (x, y) in mask pixels, 0..1, blended between pixel centres;
  // 0 outside the picture.
  float coverage(double x, double y) const;
  // The same for a whole pixel, 0..255.
  uint8_t at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w_ || y >= h_) ? 0 : cover_[static_cast<size_t>(y) * w_ + x];
  }
  // A white picture with the coverage as its alpha and a clear border one pixel wide, for
  // masking on the video card; made on first use.
  const std::shared_ptr<Texture>& alphaPicture() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint8_t> cover_;  // luminance times alpha
  mutable std::shared_ptr<Texture> alphaPicture_;
};

using MaskPtr = std::shared_ptr<Mask>;

// The map from the object's own units to its mask's pixels (the object must have a mask).
// A zero mask scale maps everything outside, so the object is hidden.
Matrix maskFromLocal(const DisplayObject& obj);

// True when obj has no mask or its mask is open (at least half) at local, a point in obj's
// own units.
bool maskOpenAt(const DisplayObject& obj, Point local);

// True when the content point passes the masks of obj and of every group above it.
bool masksAllow(const DisplayObject& obj, Point content);

// Draws a masked object (the display tree calls it for every object with a mask).
void drawMasked(DisplayObject& obj, RenderContext& ctx, const DrawState& state);

// Masked groups are blended on the video card where the backend can, else their target is
// read back and masked on the CPU. Tests and benchmarks switch to compare the two ways.
void setGpuMasking(bool enabled);
bool gpuMasking();

// What the effects keep on an object between frames: baked pictures, mask coverage.
struct EffectCache;

}  // namespace engine
