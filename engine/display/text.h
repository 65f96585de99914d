#pragma once
// Text drawn with a font of the font table (engine/display/fonts.h), so the app's font
// substitution applies to every text. The text is rendered again when it changes; texts of
// the same words in the same font, size, alignment and wrap width share one texture, which
// is rendered white and tinted with each text's colour when drawn.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextOptions {
  std::string text;
  std::string font;       // a font name of the font table
  double fontSize = 24;   // content units
  double width = 0;       // wrap width; 0: one line per line break
  TextAlign align = TextAlign::Center;
  Color color{1, 1, 1, 1};
};

// A text asks for no more than a screen shows, whatever its data says: a font size or a
// wrap width beyond these bounds is taken at the bound, a size that is not a number as 0,
// and a longer text, or one whose lines would reach further than kMaxExtent, is cut to its
// beginning; each with a log line. So a damaged layer can neither ask for a giant texture
// nor keep the line breaking busy for seconds.
class Text : public DisplayObject {
 public:
  static constexpr double kMaxFontSize = 960;  // one line as tall as the design canvas
  static constexpr double kMaxExtent = 2048;   // the drawn text's width and height, and the wrap width
  static constexpr size_t kMaxTextBytes = 4096;

  static std::shared_ptr<Text> create(Group* parent, TextOptions options);

  const std::string& text() const { return options_.text; }
  void setText(std::string text);
  const TextOptions& options() const { return options_; }
  void setOptions(TextOptions options);
  Color color{1, 1, 1, 1};

  Bounds contentBox() const override { return Bounds::box(0, 0, width_, height_); }
  void draw(RenderContext& ctx, const DrawState& state) override;
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  void render();
  std::shared_ptr<Texture> renderText(TTF_Font* font, int wrap);
  TextOptions options_;
  std::shared_ptr<Texture> texture_;
  double width_ = 0, height_ = 0;
};

using TextPtr = std::shared_ptr<Text>;

// The options within a text's bounds (above), each change logged. Every text applies it to
// its own options; an owner that makes several texts of the same options applies it once
// first, so a damaged value is logged once and not for every copy.
void boundTextOptions(TextOptions& options);

// Widgets pass the options of the texts they make (their labels) through this rule first,
// so the app's own text rules (a font and size per language) reach them as well. Empty by
// default; an empty rule leaves the options as they are.
using WidgetTextRule = std::function<void(TextOptions&)>;
void setWidgetTextRule(WidgetTextRule rule);
void applyWidgetTextRule(TextOptions& options);

}  // namespace engine
