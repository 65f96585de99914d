// Drawing into a temporary target in the middle of a frame: the masks draw a group's content
// there, then mask it on the CPU and draw the result where the group stands.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"

namespace engine {

std::shared_ptr<Texture> Renderer::renderToImage(Bounds rect, const std::function<void(RenderContext&)>& draw) {
  if (rect.empty()) return nullptr;
  const int w = std::max(1, static_cast<int>(std::ceil(rect.width())));
  const int h = std::max(1, static_cast<int>(std::ceil(rect.height())));
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    log::write(std::string("[RENDER] - Cannot make a render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  const double previousX = offsetX_, previousY = offsetY_;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  offsetX_ = -rect.xMin;
  offsetY_ = -rect.yMin;
  draw(*this);
  std::shared_ptr<Texture> image;
  if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    image = Texture::fromSurface(s);
  }
  SDL_SetRenderTarget(renderer_, previous);
  offsetX_ = previousX;
  offsetY_ = previousY;
  SDL_DestroyTexture(target);
  return image;
}

}  // namespace engine
