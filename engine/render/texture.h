#pragma once
// An image in memory: RGBA pixels on the CPU (so hit-testing, masks and cutting work with no
// video), uploaded to the renderer the first time it is drawn. Files load once and are shared.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG or JPEG (cached by path); nothing and a log line when it cannot be read.
  static std::shared_ptr<Texture> load(const std::filesystem::path& path);
  // Takes ownership of a surface (converted to RGBA32).
  static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
  // A blank transparent image.
  static std::shared_ptr<Texture> blank(int width, int height);
  static void clearCache();
  // Drops every renderer copy made by renderer (called before the renderer is destroyed).
  static void forgetRenderer(SDL_Renderer* renderer);

  int width() const { return surface_ ? surface_->w : 0; }
  int height() const { return surface_ ? surface_->h : 0; }
  // RGBA32 pixels (SDL_PIXELFORMAT_RGBA32); after changing them call changed().
  SDL_Surface* surface() const { return surface_; }
  void changed() { dirty_ = true; }
  // The red, green, blue, alpha of pixel (x, y); transparent outside the image.
  SDL_Color pixel(int x, int y) const;

  // The renderer's copy, made or refreshed on demand.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  void setLinearFilter(bool linear) { linear_ = linear; }

 private:
  explicit Texture(SDL_Surface* surface);
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int surface_w_ = 0, surface_h_ = 0;  // the picture's size when its copy was made
  int gpu_w_ = 0, gpu_h_ = 0;
  bool shrunk_ = false;  // the copy is shrunk to the renderer's largest texture
  bool dirty_ = true;
  bool linear_ = true;
};

}  // namespace engine
