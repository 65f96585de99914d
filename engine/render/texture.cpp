#include "engine/render/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/render/imageops.h"
#include "engine/system/log.h"

namespace engine {
namespace {

// The cache and the registry outlive every texture: textures held by globals are destroyed
// at exit, in no order we control, so these two are never destroyed.
std::map<std::string, std::weak_ptr<Texture>>& cache() {
  static auto* c = new std::map<std::string, std::weak_ptr<Texture>>;
  return *c;
}

SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return out;
}

std::set<Texture*>& live() {
  static auto* l = new std::set<Texture*>;
  return *l;
}

SDL_Surface* readRgba(const std::string& path) { return toRgba(IMG_Load(path.c_str())); }

}  // namespace

Texture::Texture(SDL_Surface* surface, std::string source)
    : surface_(surface), width_(surface->w), height_(surface->h), source_(std::move(source)) {
  live().insert(this);
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
  for (Texture* t : live())
    if (t->owner_ == renderer && t->gpu_) {
      SDL_DestroyTexture(t->gpu_);
      t->gpu_ = nullptr;
      t->owner_ = nullptr;
    }
}

Texture::~Texture() {
  live().erase(this);
  if (gpu_) SDL_DestroyTexture(gpu_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& path) {
  const std::string key = path.string();
  auto& c = cache();
  if (auto it = c.find(key); it != c.end())
    if (auto t = it->second.lock()) return t;
  SDL_Surface* s = readRgba(key);
  if (!s) {
    log::write("[DISPLAY] - Cannot load image: " + key);
    return nullptr;
  }
  auto t = std::shared_ptr<Texture>(new Texture(s, key));
  c[key] = t;
  return t;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
  SDL_Surface* s = toRgba(surface);
  if (!s) return nullptr;
  return std::shared_ptr<Texture>(new Texture(s));
}

std::shared_ptr<Texture> Texture::blank(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, 0);
  return std::shared_ptr<Texture>(new Texture(s));
}

void Texture::clearCache() { cache().clear(); }

SDL_Surface* Texture::pixels() const {
  if (surface_ || source_.empty()) return surface_;
  SDL_Surface* s = readRgba(source_);
  // The file changed under us: its pixels are only good when they have the size drawn so far.
  if (s && (s->w != width_ || s->h != height_)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  if (!s) log::write("[DISPLAY] - Cannot read image again: " + source_);
  surface_ = s;
  return surface_;
}

SDL_Surface* Texture::surface() const {
  // Whoever asks for the pixels may read or change them again: from now on they stay.
  keepPixels_ = true;
  return pixels();
}

SDL_Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const SDL_Surface* s = surface();
  if (!s) return {0, 0, 0, 0};
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  const uint8_t* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (gpu_ && owner_ == renderer && !dirty_) return gpu_;
  if (gpu_ && owner_ != renderer) {
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
  }
  SDL_Surface* source = pixels();
  if (!source) return nullptr;
  if (!gpu_) {
    // A picture larger than the video card takes (a very long line of text) goes up shrunk
    // to fit; texture coordinates run 0..1, so it is drawn in the same place, only softer.
    int w = width_, h = height_;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
      if (info.max_texture_width > 0) w = std::min(w, info.max_texture_width);
      if (info.max_texture_height > 0) h = std::min(h, info.max_texture_height);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, linear_ ? "linear" : "nearest");
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!gpu_) return nullptr;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    owner_ = renderer;
    gpu_w_ = w;
    gpu_h_ = h;
    shrunk_ = w != width_ || h != height_;
    dirty_ = true;
  }
  if (dirty_) {
    if (shrunk_) {
      if (auto fitted = imageops::resized(*this, gpu_w_, gpu_h_))
        SDL_UpdateTexture(gpu_, nullptr, fitted->surface()->pixels, fitted->surface()->pitch);
    } else {
      SDL_UpdateTexture(gpu_, nullptr, source->pixels, source->pitch);
    }
    dirty_ = false;
  }
  // The renderer holds the picture now; the file can give the pixels again if they are asked for.
  if (!source_.empty() && !keepPixels_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return gpu_;
}

}  // namespace engine
