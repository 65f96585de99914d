// Drawing into a temporary target in the middle of a frame: the masks draw a group's content
// there, then mask it on the CPU and draw the result where the group stands.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"

namespace engine {

std::shared_ptr<Texture> Renderer::renderToImage(Bounds rect, const std::function<void(RenderContext&)>& draw) {
  int w = 0, h = 0;
  if (rect.empty() || !targetSize(rect, w, h)) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    log::write(std::string("[RENDER] - Cannot make a render target: ") + SDL_GetError());
    return nullptr;
  }
  std::shared_ptr<Texture> image;
  {
    TargetScope scope(*this, target, rect);
    draw(*this);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
      image = Texture::fromSurface(s);
    }
  }
  SDL_DestroyTexture(target);
  return image;
}

}  // namespace engine

namespace engine {
namespace {

// dst *= src alpha, colour and alpha alike: the target takes the mask's coverage.
SDL_BlendMode multiplyByAlpha() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Drawing a target whose colours are already multiplied by their alpha.
SDL_BlendMode premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

bool Renderer::drawMaskedLayer(Bounds rect, const std::function<void(RenderContext&)>& draw, Texture& coverage,
                               const Matrix& contentToCoverage, Color colour) {
  if (rect.empty()) return true;
  SDL_Texture* mask = coverage.sdlTexture(renderer_);
  if (!mask || SDL_SetTextureBlendMode(mask, multiplyByAlpha()) != 0) return false;
  int w = 0, h = 0;
  if (!targetSize(rect, w, h)) return true;  // nothing a screen could show
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return false;
  if (SDL_SetTextureBlendMode(target, premultiplied()) != 0) {
    SDL_DestroyTexture(target);
    return false;
  }
  TargetScope scope(*this, target, rect);
  draw(*this);

  // The mask over the whole target: outside the mask picture its clear border is sampled,
  // so everything there is cleared too.
  SDL_Vertex quad[4];
  const float corners[4][2] = {{0, 0}, {0, static_cast<float>(h)}, {static_cast<float>(w), static_cast<float>(h)},
                               {static_cast<float>(w), 0}};
  for (int i = 0; i < 4; ++i) {
    const Point uv = contentToCoverage.apply({rect.xMin + corners[i][0], rect.yMin + corners[i][1]});
    quad[i].position = {corners[i][0], corners[i][1]};
    quad[i].color = {255, 255, 255, 255};
    quad[i].tex_coord = {static_cast<float>(uv.x), static_cast<float>(uv.y)};
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, mask, quad, 4, idx, 6);

  scope.restore();

  // Colours in the target are premultiplied, so the layer's alpha scales them as well.
  const SDL_Color c{byte(colour.r * colour.a), byte(colour.g * colour.a), byte(colour.b * colour.a), byte(colour.a)};
  const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = {static_cast<float>(rect.xMin + corners[i][0] + offsetX_),
                        static_cast<float>(rect.yMin + corners[i][1] + offsetY_)};
    quad[i].color = c;
    quad[i].tex_coord = {uvs[i][0], uvs[i][1]};
  }
  if (clipDirty_) applyClip();  // a clipping group around the masked one still clips it
  SDL_RenderGeometry(renderer_, target, quad, 4, idx, 6);
  SDL_DestroyTexture(target);
  return true;
}

}  // namespace engine
