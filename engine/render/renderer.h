#pragma once
// Draws the display tree through SDL_Renderer. Every frame is drawn into a content-sized
// target (content units = target pixels), which is then shown letterboxed in the window, or
// kept for screenshots offscreen. Targets also serve captures of objects and regions.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/render/rendercontext.h"
#include "engine/system/device.h"

namespace engine {

enum class Video;

class Renderer : public RenderContext {
 public:
  // Nothing (and a log line) when no video can be opened. Offscreen uses SDL's offscreen
  // driver; windowPixels is the window's size for a real window.
  static std::unique_ptr<Renderer> create(bool offscreen, const system::ContentArea& area, int windowWidth,
                                          int windowHeight);
  // Whether a window would be seen: SDL's video starts on a driver with a screen, not on the
  // offscreen or dummy driver it falls back to when there is none (or that SDL_VIDEODRIVER
  // names). Leaves video started when it is, and stopped when it is not.
  static bool displayAvailable();
  ~Renderer() override;

  // Draws root into the frame target and, with a window, shows it.
  void drawFrame(DisplayObject& root);
  // The last frame as an image of the content area.
  std::shared_ptr<Texture> readFrame();

  // Renders obj alone (with its place on screen) into an image of the content rectangle
  // rect; parts outside the screen are drawn too.
  std::shared_ptr<Texture> capture(DisplayObject& obj, Bounds rect);
  // The whole content area with obj alone drawn.
  std::shared_ptr<Texture> capture(DisplayObject& obj);

  // Runs draw with a new transparent target standing for the content rectangle rect and gives
  // what it drew as an image; the frame or capture it is called from goes on unharmed, so
  // masked groups can use it while they are being drawn (engine/render/rendertarget.cpp).
  std::shared_ptr<Texture> renderToImage(Bounds rect, const std::function<void(RenderContext&)>& draw);
  // The same on the video card: draws into a target for rect, multiplies it by the alpha of
  // coverage (a picture whose alpha is a mask's, with a clear one-pixel border), sampled at
  // contentToCoverage (content coordinates to 0..1 texture coordinates), and draws the result
  // at rect with colour. False, having drawn nothing, when the backend cannot blend so.
  bool drawMaskedLayer(Bounds rect, const std::function<void(RenderContext&)>& draw, Texture& coverage,
                       const Matrix& contentToCoverage, Color colour);

  static bool savePng(const Texture& image, const std::filesystem::path& path);

  // Window pixels to content coordinates (mouse input).
  Point windowToContent(int px, int py) const;
  void windowResized(int width, int height);

  void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     Blend blend) override;
  void pushClip(const Bounds& contentRect) override;
  void popClip() override;

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  const char* backendName() const;

 private:
  Renderer() = default;
  // The pixel size of a target for rect, at least 1 x 1; false (and a log line) for a rect
  // too large for any target, whose size would not even fit an int.
  static bool targetSize(const Bounds& rect, int& w, int& h);
  std::shared_ptr<Texture> renderInto(DisplayObject& obj, Bounds rect, bool withParents);
  std::shared_ptr<Texture> readTarget(SDL_Texture* target, int w, int h);
  void finishOffscreenFrame();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  bool offscreen_ = false;
  void (*glFinish_)() = nullptr;  // the GL backends' glFinish, offscreen only
  system::ContentArea area_;
  int windowW_ = 0, windowH_ = 0;
  double offsetX_ = 0, offsetY_ = 0;  // added to every vertex (captures of off-screen regions)
  std::vector<SDL_Vertex> scratch_;
  // Clips in content coordinates; applied before the next draw, since switching targets and
  // offsets resets what SDL holds.
  std::vector<Bounds> clips_;
  bool clipDirty_ = false;
  void setTarget(SDL_Texture* target);
  void applyClip();

  // Draws into a cleared transparent target standing for the content rectangle rect until it
  // is restored (or goes), then puts back the target and offsets in use before, so targets
  // nest inside a frame or a capture.
  class TargetScope {
   public:
    TargetScope(Renderer& renderer, SDL_Texture* target, const Bounds& rect);
    ~TargetScope() { restore(); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
    void restore();

   private:
    Renderer& renderer_;
    SDL_Texture* previous_;
    double previousX_, previousY_;
    bool restored_ = false;
  };
};

}  // namespace engine
