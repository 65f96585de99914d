/*
 * Turns the display tree into SDL draw calls and reads results back as pictures. A frame goes to
 * an intermediate target first, then is scaled into the window or, offscreen, just finished so
 * that it can be read. Drawing calls share the current target, the offsets added to every vertex
 * and the clip stack, so code that switches target must also set the offsets to match. Clips are
 * only marked dirty when something changes and reach SDL at the next draw, when target and offsets
 * are settled.
 */
#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/imageops.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"

namespace engine {
namespace {

// Clamped before scaling, so colours beyond 0..1 saturate: 0.5 becomes 128 and 1.7 becomes 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Any blend other than Additive is drawn with normal alpha blending.
SDL_BlendMode sdlBlend(Blend blend) { return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

// Each early return drops the half-built Renderer, whose destructor releases whatever was already
// made. That is why the SDL handles start as null and are tested there.
std::unique_ptr<Renderer> Renderer::create(bool offscreen, const system::ContentArea& area, int windowWidth,
                                           int windowHeight) {
  // The hint must come before video starts, because SDL picks its driver at that moment; it has no
  // effect on video that is already running.
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::write(std::string("[RENDER] - No video: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  r->offscreen_ = offscreen;
  r->area_ = area;
  r->windowW_ = offscreen ? area.width : windowWidth;
  r->windowH_ = offscreen ? area.height : windowHeight;
  const Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  r->window_ = SDL_CreateWindow("Pawlette", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, r->windowW_, r->windowH_, flags);
  if (!r->window_) {
    log::write(std::string("[RENDER] - Cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Without an accelerated backend the software one is tried. Both must support target textures,
  // as every frame is drawn into one.
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!r->renderer_) {
    log::write(std::string("[RENDER] - Cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the frame target for
  // the frame to be scaled smoothly into the window.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (offscreen && std::string_view(r->backendName()).starts_with("opengl"))
    r->glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  // One target pixel stands for one content unit, whatever the size of the window.
  r->frame_ = SDL_CreateTexture(r->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, area.width, area.height);
  if (!r->frame_) {
    log::write(std::string("[RENDER] - Cannot create the frame target: ") + SDL_GetError());
    return nullptr;
  }
  return r;
}

// Starts video if needed and judges by the driver SDL chose. A missing driver name counts as no
// display.
bool Renderer::displayAvailable() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::write(std::string("[RENDER] - No video: ") + SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (!name.empty() && name != "offscreen" && name != "dummy" && name != "evdev") return true;
  log::write("[RENDER] - No display: video runs on " + std::string(name.empty() ? "no driver" : name));
  // Stopping video here matters: create() skips starting it when it is already running, and its
  // offscreen hint would then come too late.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

Renderer::~Renderer() {
  // Runs while the SDL renderer still exists, since destroying the renderer also destroys its
  // textures and handles kept elsewhere would dangle. The window goes last, after the renderer
  // that draws to it.
  if (renderer_) Texture::forgetRenderer(renderer_);
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

const char* Renderer::backendName() const {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) return info.name;
  return "none";
}

// The old target and offsets are saved in the initialisers, before the body replaces them.
Renderer::TargetScope::TargetScope(Renderer& renderer, SDL_Texture* target, const Bounds& rect)
    : renderer_(renderer),
      previous_(SDL_GetRenderTarget(renderer.renderer_)),
      previousX_(renderer.offsetX_),
      previousY_(renderer.offsetY_) {
  renderer_.setTarget(target);
  SDL_SetRenderDrawColor(renderer_.renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_.renderer_);
  // Moves the corner of rect to target pixel (0, 0): with xMin = 300, a vertex at content x 320
  // lands at 20.
  renderer_.offsetX_ = -rect.xMin;
  renderer_.offsetY_ = -rect.yMin;
}

void Renderer::TargetScope::restore() {
  // drawMaskedLayer restores early to draw its result into the outer target; the destructor then
  // calls this again and must change nothing.
  if (restored_) return;
  restored_ = true;
  renderer_.setTarget(previous_);
  renderer_.offsetX_ = previousX_;
  renderer_.offsetY_ = previousY_;
}

void Renderer::setTarget(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  // The pixel clip depends on the target and offsets. Marking it here is enough even though
  // callers set the offsets afterwards, because it is worked out only at the next draw.
  clipDirty_ = true;
}

void Renderer::pushClip(const Bounds& contentRect) {
  Bounds clip = contentRect;
  if (!clips_.empty()) {
    const Bounds& outer = clips_.back();
    // Each entry is stored already intersected with the one below, so the top of the stack alone
    // is the full clip and popping brings back the outer one.
    clip = Bounds::box(std::max(clip.xMin, outer.xMin), std::max(clip.yMin, outer.yMin), std::min(clip.xMax, outer.xMax),
                       std::min(clip.yMax, outer.yMax));
  }
  clips_.push_back(clip);
  clipDirty_ = true;
}

void Renderer::popClip() {
  // An unmatched pop on an empty stack is ignored.
  if (!clips_.empty()) clips_.pop_back();
  clipDirty_ = true;
}

void Renderer::applyClip() {
  clipDirty_ = false;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Bounds& c = clips_.back();
  // Rounded outwards so that partly covered edge pixels are kept: 10.4 to 20.2 becomes 10 to 21.
  // The max below keeps a clip with no overlap from getting a negative size.
  const int x0 = static_cast<int>(std::floor(c.xMin + offsetX_)), y0 = static_cast<int>(std::floor(c.yMin + offsetY_));
  const int x1 = static_cast<int>(std::ceil(c.xMax + offsetX_)), y1 = static_cast<int>(std::ceil(c.yMax + offsetY_));
  const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             Blend blend) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* tex = texture ? texture->sdlTexture(renderer_) : nullptr;
  if (texture && !tex) return;  // a picture the video card could not take: nothing, not a flat box
  if (clipDirty_) applyClip();
  // The buffer is a member so that its memory is reused from one draw to the next.
  scratch_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    scratch_[i].position = {static_cast<float>(v.x + offsetX_), static_cast<float>(v.y + offsetY_)};
    scratch_[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
    scratch_[i].tex_coord = {v.u, v.v};
  }
  // Set on every draw, because a blend mode stays with its texture and the same picture may be
  // drawn with another blend next time.
  if (tex) SDL_SetTextureBlendMode(tex, sdlBlend(blend));
  SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  if (!tex && blend == Blend::Additive) {
    // Untextured geometry takes the renderer's draw blend mode only through a texture in
    // some backends; a white pixel texture keeps additive flat colour right everywhere.
    static std::shared_ptr<Texture> white = [] {
      auto t = Texture::blank(1, 1);
      SDL_FillRect(t->surface(), nullptr, 0xFFFFFFFF);
      return t;
    }();
    tex = white->sdlTexture(renderer_);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
  }
  SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void Renderer::drawFrame(DisplayObject& root) {
  setTarget(frame_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  offsetX_ = offsetY_ = 0;
  // Clips left over from an earlier frame are dropped; setTarget has already marked the clip
  // dirty, so SDL's own clip is renewed before the first draw.
  clips_.clear();
  Group::drawChild(root, *this, DrawState{});
  setTarget(nullptr);
  if (offscreen_) return finishOffscreenFrame();
  // Letterbox the content into the window.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int ow = windowW_, oh = windowH_;
  // The output size is in real pixels and can exceed the window size on a high-DPI screen. The
  // stored size serves only if the query fails.
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The smaller ratio lets the whole content fit. For 1024 x 768 in 1920 x 1080 the scale is
  // 1.40625, giving a picture 1440 wide with bars of 240 at each side.
  const double scale = std::min(static_cast<double>(ow) / area_.width, static_cast<double>(oh) / area_.height);
  SDL_Rect dst{static_cast<int>((ow - area_.width * scale) / 2), static_cast<int>((oh - area_.height * scale) / 2),
               static_cast<int>(area_.width * scale), static_cast<int>(area_.height * scale)};
  SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void Renderer::finishOffscreenFrame() {
  // Nothing is ever shown offscreen, so the GL driver is never told a frame is over and keeps
  // the work of every frame queued: a long headless run grew by tens of kilobytes a frame.
  SDL_RenderFlush(renderer_);
  // Null when windowed, on backends other than OpenGL, or when the function was not found.
  if (glFinish_) glFinish_();
}

// After reading, the window is the current target again, not the one in use before.
std::shared_ptr<Texture> Renderer::readTarget(SDL_Texture* target, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  setTarget(target);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
  setTarget(nullptr);
  return Texture::fromSurface(s);
}

std::shared_ptr<Texture> Renderer::readFrame() { return readTarget(frame_, area_.width, area_.height); }

bool Renderer::targetSize(const Bounds& rect, int& w, int& h) {
  // Far beyond any video card's largest texture, and well inside an int.
  constexpr double kMaxSide = 1 << 20;
  // Written as a negated test so that a NaN size, for which every comparison is false, is refused
  // too.
  if (!(rect.width() <= kMaxSide && rect.height() <= kMaxSide)) {
    log::write("[RENDER] - A region of " + std::to_string(rect.width()) + " x " + std::to_string(rect.height()) +
               " is too large to draw into");
    return false;
  }
  // Partial pixels count as whole ones, so a width of 100.2 needs 101, and an empty rect still
  // gets one pixel.
  w = std::max(1, static_cast<int>(std::ceil(rect.width())));
  h = std::max(1, static_cast<int>(std::ceil(rect.height())));
  return true;
}

// Ends with the window as target and the offsets at zero, so it belongs between frames;
// renderToImage is the one that can run in the middle of a drawing.
std::shared_ptr<Texture> Renderer::renderInto(DisplayObject& obj, Bounds rect, bool withParents) {
  int w = 0, h = 0;
  if (!targetSize(rect, w, h)) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) {
    log::write(std::string("[RENDER] - Cannot capture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
  setTarget(target);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  offsetX_ = -rect.xMin;
  offsetY_ = -rect.yMin;
  DrawState parent;
  // Only the parents' transform is taken over. Their alpha and tint are not, so an object in a
  // faded group is captured at its own full strength.
  if (withParents && obj.parent()) parent.world = obj.parent()->worldTransform();
  const bool wasVisible = obj.visible;
  obj.visible = true;  // a capture photographs the object even when it is hidden
  Group::drawChild(obj, *this, parent);
  obj.visible = wasVisible;
  offsetX_ = offsetY_ = 0;
  // The pixels must be copied out before the target is destroyed.
  auto image = readTarget(target, w, h);
  SDL_DestroyTexture(target);
  // Blending over the clear target left colours multiplied by their alpha; pictures hold
  // straight colours, so see-through parts would come back darker than they were drawn.
  if (image) imageops::unpremultiply(*image);
  return image;
}

std::shared_ptr<Texture> Renderer::capture(DisplayObject& obj, Bounds rect) { return renderInto(obj, rect, true); }

std::shared_ptr<Texture> Renderer::capture(DisplayObject& obj) {
  return renderInto(obj, Bounds::box(0, 0, area_.width, area_.height), true);
}

bool Renderer::savePng(const Texture& image, const std::filesystem::path& path) {
  if (!image.surface()) return false;
  if (IMG_SavePNG(image.surface(), path.c_str()) != 0) {
    log::write("[RENDER] - Cannot write " + path.string());
    return false;
  }
  return true;
}

Point Renderer::windowToContent(int px, int py) const {
  int ow = windowW_, oh = windowH_;
  // Mouse positions come in window units, so the window size is used here and not the output size
  // in pixels that drawFrame needs.
  if (window_) SDL_GetWindowSize(window_, &ow, &oh);
  const double scale = std::min(static_cast<double>(ow) / area_.width, static_cast<double>(oh) / area_.height);
  const double ox = (ow - area_.width * scale) / 2, oy = (oh - area_.height * scale) / 2;
  // Undoes the letterbox. With 800 x 600 content in a 1600 x 900 window the scale is 1.5 and ox is
  // 200, so pixel (800, 450) gives (400, 300). Points on the bars fall outside the content, with
  // negative values on the left or top.
  return {(px - ox) / scale, (py - oy) / scale};
}

// Nothing is rebuilt: the frame target keeps the content size, and the new window size is taken
// into account at the next frame or mouse position.
void Renderer::windowResized(int width, int height) {
  windowW_ = width;
  windowH_ = height;
}

}  // namespace engine
