#pragma once
// Colour filters on an image: the picture drawn with its colours inverted or in grey. The
// filtered copy of the picture is made once on the CPU and kept until the picture or the
// filter changes.
#include <memory>

namespace engine {

enum class Filter { None, Invert, Greyscale };

class Image;
class Texture;
class RenderContext;
struct DrawState;

// The image's picture with its filter applied (the picture itself without a filter).
std::shared_ptr<Texture> filteredTexture(Image& image);
// Draws the image through its filtered picture.
void drawFiltered(Image& image, RenderContext& ctx, const DrawState& state);

}  // namespace engine
