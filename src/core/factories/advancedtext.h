#pragma once
// A text with an outline of eight offset copies and a drop shadow (the memory game's white
// card labels). Stacked from the back: shadow, outline, main text. Every copy is made from
// the caller's own options, which the first text rewrites once for the language's font
// substitution, so all copies share one font and size.
#include <memory>
#include <optional>

#include "engine/display/display.h"
#include "engine/display/text.h"

namespace pawlette {

struct AdvancedTextStroke {
  engine::Color strokeColor{0, 0, 0, 1};
  double width = 1;
};

struct AdvancedTextShadow {
  double r = 0, g = 0, b = 0;
  std::optional<double> a;  // default 0.5
  double angle = 45;        // degrees, y down
  double distance = 3;
  // With a stroke: the shadow is the outline in the shadow colour, flattened into one
  // picture so its copies do not darken where they overlap.
  bool fromStroke = false;
};

struct AdvancedTextOptions {
  engine::TextOptions text;
  engine::Group* parent = nullptr;
  std::optional<double> x, y;
  std::optional<AdvancedTextStroke> stroke;
  std::optional<AdvancedTextShadow> shadow;
};

class AdvancedText : public engine::Group {
 public:
  void setFillColor(double r, double g, double b, double a = 1);
  void setTextColor(double r, double g, double b, double a = 1) { setFillColor(r, g, b, a); }
  // The main text (and a text shadow) show the new text; the outline is made again. A
  // flattened shadow keeps its old picture.
  void changeText(const std::string& text);

  const engine::TextPtr& mainText() const { return main_; }
  const engine::DisplayObjectPtr& shadow() const { return shadow_; }
  const engine::GroupPtr& outline() const { return outline_; }

 private:
  friend std::shared_ptr<AdvancedText> newAdvancedText(AdvancedTextOptions& options);
  engine::TextPtr makeText(engine::Group* parent);
  engine::GroupPtr makeOutline(engine::Color colour);
  void makeShadow();

  AdvancedTextOptions options_;
  engine::TextPtr main_;
  engine::DisplayObjectPtr shadow_;
  engine::GroupPtr outline_;
};

using AdvancedTextPtr = std::shared_ptr<AdvancedText>;

// Changes options as the group is made: parent becomes the group, and x and y (when given)
// move the group and become 0.
AdvancedTextPtr newAdvancedText(AdvancedTextOptions& options);

}  // namespace pawlette
