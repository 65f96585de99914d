#pragma once
// Image operations on the CPU pixels of a Texture (straight RGBA, 8 bits a channel): what the
// masks, the colour filters and the jigsaw cutter need, with no video at all. Functions that
// make a new image leave their source untouched; the others change the image in place and
// mark it changed, so its renderer copy is refreshed when next drawn.
#include <memory>

#include "engine/display/geometry.h"

namespace engine {

class Texture;
class Mask;

namespace imageops {

std::shared_ptr<Texture> copy(const Texture& source);

// The rectangle of source with its top-left corner at (x, y), w x h pixels; the parts that
// lie outside the source are transparent.
std::shared_ptr<Texture> crop(const Texture& source, int x, int y, int w, int h);

// source resampled to w x h pixels (bilinear, colours weighted by alpha so transparent
// pixels leave no dark fringe).
std::shared_ptr<Texture> resized(const Texture& source, int w, int h);

// Draws source over target with its top-left corner at (x, y), with normal alpha blending.
void compose(Texture& target, const Texture& source, int x, int y);

// Multiplies the alpha of every pixel by the mask's coverage at that pixel's centre;
// imageToMask maps image pixel coordinates to mask pixels.
void applyMask(Texture& image, const Mask& mask, const Matrix& imageToMask);
// The same with the mask's centre at (centreX, centreY) in image pixels, scaled by
// scaleX and scaleY (the way a mask sits on a picture drawn at its own size).
void applyMask(Texture& image, const Mask& mask, double centreX, double centreY, double scaleX = 1,
               double scaleY = 1);

// Divides red, green and blue by alpha: a picture stored with premultiplied alpha becomes
// the straight alpha everything else draws with. Fully transparent pixels become black.
void unpremultiply(Texture& image);

// Inverts red, green and blue; alpha stays.
void invert(Texture& image);
// Replaces the colour by its luminance; alpha stays.
void greyscale(Texture& image);

}  // namespace imageops
}  // namespace engine
