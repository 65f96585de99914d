// Texts asked for more than a screen shows: sizes, wrap widths and lengths are bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/display/text.h"
#include "engine/render/texture.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using engine::Text;
using engine::TextOptions;
using testing_support::HeadlessApp;

namespace {

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(TextBounds, SizesAndWrapWidthsBeyondAnyScreenAreTakenAtTheBound) {
  HeadlessApp app;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    TextOptions options;
    double fontSize, width;  // what the text is drawn at
    const char* logged;      // a piece of the log line, or nullptr for none
  };
  const Case cases[] = {
      {"ordinary", {.text = "0", .fontSize = 14, .width = 500}, 14, 500, nullptr},
      {"no wrap", {.text = "0", .fontSize = 14, .width = 0}, 14, 0, nullptr},
      {"at the bounds", {.text = "0", .fontSize = Text::kMaxFontSize, .width = Text::kMaxExtent},
       Text::kMaxFontSize, Text::kMaxExtent, nullptr},
      {"a huge size", {.text = "0", .fontSize = 6000, .width = 500}, Text::kMaxFontSize, 500, "font size"},
      {"a wrap width beyond any integer", {.text = "0", .fontSize = 14, .width = 3e9}, 14, Text::kMaxExtent,
       "wrap width"},
      {"an endless wrap width", {.text = "0", .fontSize = 14, .width = INFINITY}, 14, Text::kMaxExtent, "wrap width"},
      {"sizes that are not numbers", {.text = "0", .fontSize = nan, .width = nan}, 0, 0, "not a number"},
  };
  for (const auto& c : cases) {
    engine::log::Capture log;
    auto text = Text::create(&app->scenesLayer(), c.options);
    EXPECT_EQ(text->options().fontSize, c.fontSize) << c.name;
    EXPECT_EQ(text->options().width, c.width) << c.name;
    if (c.width > 0) {
      EXPECT_EQ(text->contentWidth(), c.width) << c.name;
    }
    if (c.logged)
      EXPECT_TRUE(log.contains(c.logged)) << c.name;
    else
      EXPECT_TRUE(log.lines().empty()) << c.name;
    if (text->texture()) {
      EXPECT_LE(text->texture()->width(), 2 * Text::kMaxExtent) << c.name;
      EXPECT_LE(text->texture()->height(), 2 * Text::kMaxExtent) << c.name;
    }
  }
}

TEST(TextBounds, TextsLongerOrLargerThanAnyScreenAreCutWithALine) {
  HeadlessApp app;
  struct Case {
    const char* name;
    TextOptions options;
    size_t longest;  // bytes kept at most
  };
  const Case cases[] = {
      // Breaking lines takes time growing with the square of the length.
      {"a long text", {.text = repeated("é ", 5000), .fontSize = 14, .width = 500}, Text::kMaxTextBytes},
      // Each letter on a line of its own, each line as tall as the canvas.
      {"a tall text", {.text = repeated("W", 5), .fontSize = Text::kMaxFontSize, .width = 10}, 4},
      {"a wide line", {.text = repeated("W", 4), .fontSize = Text::kMaxFontSize, .width = 0}, 3},
      {"many lines", {.text = repeated("W\n", 40), .fontSize = 100, .width = 0}, 79},
  };
  for (const auto& c : cases) {
    engine::log::Capture log;
    auto text = Text::create(&app->scenesLayer(), c.options);
    EXPECT_LE(text->text().size(), c.longest) << c.name;
    EXPECT_FALSE(text->text().empty()) << c.name;
    EXPECT_EQ(c.options.text.compare(0, text->text().size(), text->text()), 0) << c.name;  // its beginning
    EXPECT_NE(static_cast<unsigned char>(text->text().back()) & 0xC0, 0x80) << c.name;    // whole letters only
    EXPECT_TRUE(log.contains("cut")) << c.name;
    if (!text->texture()) continue;  // no font file here: nothing is drawn
    EXPECT_LE(text->texture()->width(), 2 * Text::kMaxExtent) << c.name;
    EXPECT_LE(text->texture()->height(), 2 * Text::kMaxExtent) << c.name;
    EXPECT_LE(text->contentHeight(), Text::kMaxExtent) << c.name;
  }
  // A paragraph of an ordinary length is drawn whole.
  engine::log::Capture log;
  const std::string paragraph = repeated("The cat naps in the sun. ", 40);
  auto text = Text::create(&app->scenesLayer(), {.text = paragraph, .fontSize = 24, .width = 600});
  EXPECT_EQ(text->text(), paragraph);
  EXPECT_TRUE(log.lines().empty());
  text->setText(repeated("Zz ", 5000));
  EXPECT_LE(text->text().size(), Text::kMaxTextBytes);
}

// One texture for every text of the same words in the same style, whatever its colour; it
// goes with the last text that shows it.
TEST(TextTextures, SharedByTextsOfOneStyleAndReleasedWithTheLast) {
  HeadlessApp app;
  const TextOptions style{.text = "Floor 3", .fontSize = 24, .width = 200};
  auto first = Text::create(&app->scenesLayer(), style);
  if (!first->texture()) GTEST_SKIP() << "no font file here";
  auto red = style;
  red.color = {1, 0, 0, 1};
  auto second = Text::create(nullptr, red);
  EXPECT_EQ(second->texture(), first->texture());
  EXPECT_EQ(second->contentWidth(), first->contentWidth());
  EXPECT_EQ(second->contentHeight(), first->contentHeight());

  auto with = [&](auto change) {
    TextOptions o = style;
    change(o);
    return Text::create(nullptr, o)->texture();
  };
  EXPECT_NE(with([](TextOptions& o) { o.text = "Floor 4"; }), first->texture());
  EXPECT_NE(with([](TextOptions& o) { o.fontSize = 25; }), first->texture());
  EXPECT_NE(with([](TextOptions& o) { o.width = 20; }), first->texture());
  EXPECT_NE(with([](TextOptions& o) { o.align = engine::TextAlign::Left; }), first->texture());

  // A text cut to fit shows the same cut in every copy.
  const TextOptions huge{.text = repeated("W", 5), .fontSize = Text::kMaxFontSize, .width = 10};
  auto cut = Text::create(nullptr, huge);
  EXPECT_EQ(Text::create(nullptr, huge)->text(), cut->text());

  std::weak_ptr<engine::Texture> shared = first->texture();
  first->removeSelf();
  first.reset();
  EXPECT_FALSE(shared.expired());  // the second text still shows it
  second->setText("Floor 5");
  EXPECT_TRUE(shared.expired());
  // Asked for again, it is rendered anew.
  EXPECT_TRUE(Text::create(nullptr, style)->texture());
}

}  // namespace
