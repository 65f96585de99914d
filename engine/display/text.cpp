#include "engine/display/text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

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

TTF_Font* openFont(const std::string& file, int pixelSize) {
  static FontCache cache;
  auto& open = cache.fonts;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log::write(std::string("[DISPLAY] - Fonts unavailable: ") + TTF_GetError());
    return nullptr;
  }
  const auto key = std::make_pair(file, pixelSize);
  if (auto it = open.find(key); it != open.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) log::write("[DISPLAY] - Cannot open font " + file);
  open[key] = f;
  return f;
}

// Texts rendered, by everything their pixels depend on: texts are rendered white and tinted
// when drawn, so the copies of a text that make its outline and shadow, and every other text
// showing the same words in the same style, share one texture. Held weakly: a texture goes
// with the last text that shows it.
struct RenderKey {
  std::string file;
  int pixelSize;
  int align;
  int wrap;
  std::string text;  // as asked for, before it is cut to fit
  auto operator<=>(const RenderKey&) const = default;
};

struct Rendered {
  std::weak_ptr<Texture> texture;
  std::string text;  // as shown
};

class RenderedTexts {
 public:
  const Rendered* find(const RenderKey& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() || it->second.texture.expired() ? nullptr : &it->second;
  }
  void add(RenderKey key, Rendered rendered) {
    // Entries of textures gone are swept once they are as many as the live ones, so the
    // table stays in proportion to the texts shown.
    if (entries_.size() >= sweepAt_) {
      std::erase_if(entries_, [](const auto& e) { return e.second.texture.expired(); });
      sweepAt_ = std::max<size_t>(64, 2 * entries_.size());
    }
    entries_[std::move(key)] = std::move(rendered);
  }

 private:
  std::map<RenderKey, Rendered> entries_;
  size_t sweepAt_ = 64;
};

RenderedTexts& renderedTexts() {
  static auto* texts = new RenderedTexts;  // outlives the texts that globals may hold
  return *texts;
}

std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The value within the bound: larger values are taken at it, values that are not numbers as 0.
double bounded(double value, double most, const char* what) {
  if (std::isnan(value)) {
    log::write(std::string("[DISPLAY] - A text's ") + what + " is not a number; 0 is taken");
    return 0;
  }
  if (value <= most) return value;
  log::write(std::string("[DISPLAY] - A text's ") + what + " of " + shortNumber(value) +
             " is more than a screen shows; " + shortNumber(most) + " is taken");
  return most;
}

// The text cut to at most length bytes, at the start of a letter.
void cutAt(std::string& text, size_t length) {
  if (length >= text.size()) return;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  text.resize(length);
}

size_t letters(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// How far the drawn text reaches at most, in pixels, worked out from each paragraph's width
// on one line: wrapping at word ends fills every line but a paragraph's last at least half
// way (a longer word is broken), and no line holds less than one letter.
struct Reach {
  double width = 0, height = 0;
};

Reach reachOf(TTF_Font* font, const std::string& text, int wrap) {
  Reach reach;
  const double lineHeight = std::max(1, TTF_FontLineSkip(font));
  std::string paragraph;
  for (size_t from = 0; from <= text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    paragraph.assign(text, from, end - from);
    int w = 0, h = 0;
    if (!paragraph.empty() && TTF_SizeUTF8(font, paragraph.c_str(), &w, &h) != 0) w = 0;
    double lines = 1;
    if (wrap > 0) lines = std::clamp(1 + 2 * std::floor(static_cast<double>(w) / wrap), 1.0,
                                     std::max<double>(1, letters(paragraph)));
    reach.width = std::max(reach.width, wrap > 0 ? std::min<double>(w, wrap) : w);
    reach.height += lines * lineHeight;
    from = end + 1;
  }
  return reach;
}

// The text cut to what reaches no further than the largest extent, in pixels.
void fit(std::string& text, TTF_Font* font, int wrap, double most) {
  const size_t before = text.size();
  for (Reach r; !text.empty() && ((r = reachOf(font, text, wrap)).width > most || r.height > most);) {
    // The reach grows with the length, so a cut in proportion nearly fits; a tenth more each
    // round keeps the rounds few.
    const double share = std::min(0.9, std::min(most / r.width, most / r.height));
    cutAt(text, static_cast<size_t>(static_cast<double>(text.size()) * share));
  }
  if (text.size() < before)
    log::write("[DISPLAY] - A text reaching further than a screen shows is cut to its first " +
               std::to_string(text.size()) + " bytes");
}

}  // namespace

namespace {
WidgetTextRule& widgetTextRule() {
  static WidgetTextRule rule;
  return rule;
}
}  // namespace

void boundTextOptions(TextOptions& o) {
  o.fontSize = bounded(o.fontSize, Text::kMaxFontSize, "font size");
  o.width = bounded(o.width, Text::kMaxExtent, "wrap width");
  if (o.text.size() > Text::kMaxTextBytes) {
    cutAt(o.text, Text::kMaxTextBytes);
    log::write("[DISPLAY] - A text longer than a screen shows is cut to its first " + std::to_string(o.text.size()) +
               " bytes");
  }
}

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
  boundTextOptions(options_);
  const int px = std::max(1, static_cast<int>(std::lround(options_.fontSize * kOversample)));
  const auto file = fonts::resolve(options_.font);
  if (!file) log::write("[DISPLAY] - No font file for " + options_.font);
  const int wrap = options_.width > 0 ? static_cast<int>(options_.width * kOversample) : 0;
  RenderKey key{file ? file->string() : std::string(), px, static_cast<int>(options_.align), wrap, options_.text};
  if (const Rendered* shared = file ? renderedTexts().find(key) : nullptr) {
    texture_ = shared->texture.lock();
    options_.text = shared->text;
  } else if (TTF_Font* font = file ? openFont(key.file, px) : nullptr) {
    texture_ = renderText(font, wrap);
    if (texture_) renderedTexts().add(std::move(key), {texture_, options_.text});
  }
  if (!texture_) {
    width_ = options_.width;
    height_ = options_.fontSize;
    return;
  }
  width_ = options_.width > 0 ? options_.width : texture_->width() / kOversample;
  height_ = texture_->height() / kOversample;
}

std::shared_ptr<Texture> Text::renderText(TTF_Font* font, int wrap) {
  const int style = options_.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : options_.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER;
  TTF_SetFontWrappedAlign(font, style);
  fit(options_.text, font, wrap, kMaxExtent * kOversample);
  const std::string text = options_.text.empty() ? " " : options_.text;
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
  if (!s) return nullptr;
  auto texture = Texture::fromSurface(s);
  if (options_.text.empty() && texture) SDL_FillRect(texture->surface(), nullptr, 0);
  return texture;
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
