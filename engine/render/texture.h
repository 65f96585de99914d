#pragma once
// An image in memory: RGBA pixels on the CPU (so hit-testing, masks and cutting work with no
// video), uploaded to the renderer the first time it is drawn. Files load once and are shared.
//
// A picture loaded from a file gives its CPU pixels up once they are uploaded, so that it is
// not held twice; the first call that asks for its pixels (a mask baked into it, a filter, a
// cut) reads the file again and from then on the picture keeps them. Pictures made in memory
// keep their pixels: there is nothing to read them back from.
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

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA32 pixels (SDL_PIXELFORMAT_RGBA32), kept from now on; after changing them call
  // changed(). Null only when a picture's file can no longer be read.
  SDL_Surface* surface() const;
  // Whether the CPU pixels are in memory now (false once a loaded picture is uploaded).
  bool holdsPixels() const { return surface_ != nullptr; }
  void changed() { dirty_ = true; }
  // The red, green, blue, alpha of pixel (x, y); transparent outside the image.
  SDL_Color pixel(int x, int y) const;

  // The renderer's copy, made or refreshed on demand.
  SDL_Texture* sdlTexture(SDL_Renderer* renderer);
  void setLinearFilter(bool linear) { linear_ = linear; }

 private:
  explicit Texture(SDL_Surface* surface, std::string source = {});
  // The pixels, read again from the source file when they were given up.
  SDL_Surface* pixels() const;

  mutable SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string source_;  // the file the pixels can be read from again; empty: none
  mutable bool keepPixels_ = false;
  SDL_Texture* gpu_ = nullptr;
  SDL_Renderer* owner_ = nullptr;
  int gpu_w_ = 0, gpu_h_ = 0;
  bool shrunk_ = false;  // the copy is shrunk to the renderer's largest texture
  bool dirty_ = true;
  bool linear_ = true;
};

}  // namespace engine
