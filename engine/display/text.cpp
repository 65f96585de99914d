#include "engine/display/text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>

#include "engine/display/fonts.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"

namespace engine {
namespace {

// Texts are rendered at twice their size in content units, so they stay sharp when the
// content area is scaled up to a large screen.
constexpr double kOversample = 2.0;

// Open fonts by file and pixel size, closed when the program ends.
struct FontCache {
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  ~FontCache() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

TTF_Font* openFont(const std::string& fontName, int pixelSize) {
  static FontCache cache;
  auto& open = cache.fonts;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::write(std::string("[DISPLAY] - Fonts unavailable: ") + TTF_GetError());
    return nullptr;
  }
  const auto file = fonts::resolve(fontName);
  if (!file) {
    log::write("[DISPLAY] - No font file for " + fontName);
    return nullptr;
  }
  const auto key = std::make_pair(file->string(), pixelSize);
  if (auto it = open.find(key); it != open.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file->c_str(), pixelSize);
  if (!f) log::write("[DISPLAY] - Cannot open font " + file->string());
  open[key] = f;
  return f;
}

}  // namespace

namespace {
WidgetTextRule& widgetTextRule() {
  static WidgetTextRule rule;
  return rule;
}
}  // namespace

void setWidgetTextRule(WidgetTextRule rule) { widgetTextRule() = std::move(rule); }

void applyWidgetTextRule(TextOptions& options) {
  if (const auto& rule = widgetTextRule()) rule(options);
}

std::shared_ptr<Text> Text::create(Group* parent, TextOptions options) {
  auto t = std::make_shared<Text>();
  t->color = options.color;
  t->options_ = std::move(options);
  t->render();
  if (parent) parent->insert(t);
  return t;
}

void Text::setText(std::string text) {
  if (text == options_.text) return;
  options_.text = std::move(text);
  render();
}

void Text::setOptions(TextOptions options) {
  options_ = std::move(options);
  color = options_.color;
  render();
}

void Text::render() {
  texture_.reset();
  const int px = std::max(1, static_cast<int>(std::lround(options_.fontSize * kOversample)));
  TTF_Font* font = openFont(options_.font, px);
  if (!font) {
    width_ = options_.width;
    height_ = options_.fontSize;
    return;
  }
  const int style = options_.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : options_.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, style);
  const std::string text = options_.text.empty() ? " " : options_.text;
  const Uint32 wrap = options_.width > 0 ? static_cast<Uint32>(options_.width * kOversample) : 0;
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
  if (!s) {
    width_ = options_.width;
    height_ = options_.fontSize;
    return;
  }
  texture_ = Texture::fromSurface(s);
  if (options_.text.empty() && texture_) SDL_FillRect(texture_->surface(), nullptr, 0);
  width_ = options_.width > 0 ? options_.width : texture_->width() / kOversample;
  height_ = texture_->height() / kOversample;
}

void Text::draw(RenderContext& ctx, const DrawState& s) {
  if (!texture_) return;
  Color c = color * s.tint;
  c.a *= s.alpha;
  // With a wrap width the surface can be narrower than the box; align it inside the box.
  const double tw = texture_->width() / kOversample;
  double x0 = 0;
  if (options_.width > 0) {
    if (options_.align == TextAlign::Center) x0 = (width_ - tw) / 2;
    if (options_.align == TextAlign::Right) x0 = width_ - tw;
  }
  const Point local[4] = {{x0, 0}, {x0, height_}, {x0 + tw, height_}, {x0 + tw, 0}};
  static const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Point w = s.world.apply(local[i]);
    v[i] = {static_cast<float>(w.x), static_cast<float>(w.y), c, uv[i][0], uv[i][1]};
  }
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  ctx.drawTriangles(texture_.get(), v, idx, blend);
}

}  // namespace engine
