/*
 * Paints a drawing through touches: works out the colour wanted for each area, selects the palette
 * button with that fill, and taps a point where the area is the first listening object. The wanted
 * colours are read once, before the first tap, so paint laid down during play cannot change them.
 * A listener put on the display group before painting starts records "gameCompleted", and the run
 * succeeds only when that flag is set.
 */
#include "tests/support/games/colourplayer.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/input.h"

namespace testing_support::colour {
namespace {

using Game = pawlette::GameColourAsReference;

constexpr double kPaintMs = 100;
constexpr int kGrid = 24;

bool isWhite(const engine::Color& c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// A point of the area that a finger reaches before any other listening object.
std::optional<engine::Point> reachablePoint(Player& player, const engine::DisplayObject& area) {
  const auto box = area.contentBounds();
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      // Samples the middle of each grid square, never the border of the box: across a box 240
      // units wide the points lie at 5, 15 and so on up to 235.
      const engine::Point p{box.xMin + (box.xMax - box.xMin) * (gx + 0.5) / kGrid,
                            box.yMin + (box.yMax - box.yMin) * (gy + 0.5) / kGrid};
      for (auto* hit : player.runtime().input().hitList(p)) {
        // Objects without a tap or touch listener are passed over. The first one that listens
        // decides: if it is the area, the point will do, otherwise the area is covered here and
        // the next point is tried.
        if (!hit->hasListener("tap") && !hit->hasListener("touch")) continue;
        if (hit == &area) return p;
        break;
      }
    }
  return std::nullopt;
}

// The colour each area wants, as the screen shows it; nothing for an area to leave alone.
std::vector<std::optional<engine::Color>> wanted(const Game& game) {
  std::vector<std::optional<engine::Color>> out(game.pAreas.size());
  size_t series = 0;
  while (series < game.pAreas.size() && !game.pAreas[series].shape->hasListener("tap")) ++series;
  // Leading areas that take no taps are a painted pattern that the rest repeat. With series 3, the
  // area at index 7 wants the fill of index 7 % 3 = 1. The pattern's own areas get a colour too,
  // but playDrawing skips them because they have no tap listener.
  if (series > 0) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = game.pAreas[i % series].shape->fill;
    return out;
  }
  if (!game.pReference || game.pReference->numChildren() == 0) return out;
  const auto* copy = dynamic_cast<const engine::Group*>(game.pReference->child(0).get());
  if (!copy) return out;
  const auto shown = pawlette::vectorimporter::areasOf(*copy);
  // Areas of the reference and of the drawing are paired by index; any index beyond the shorter
  // list stays empty and is not painted.
  for (size_t i = 0; i < out.size() && i < shown.size(); ++i)
    if (!isWhite(shown[i]->fill)) out[i] = shown[i]->fill;
  return out;
}

}  // namespace

bool playDrawing(Player& player, Game& game, std::string* why) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason + " (" + player.describe() + ")";
    return false;
  };
  // The flag is shared with the listener, which holds its own reference to it, so it does not
  // depend on this function's stack.
  auto completed = std::make_shared<bool>(false);
  // Before the page's own rules, which may end the event.
  const auto heard = game.pDisplayGroup->prependEventListener("gameCompleted", [completed](const engine::Event&) {
    *completed = true;
    return false;
  });
  // Takes the listener off on every way out, including the early failures, so repeated calls do
  // not pile up listeners on the group.
  struct Forget {
    engine::GroupPtr group;
    engine::ListenerId id;
    ~Forget() { group->removeEventListener(id); }
  } forget{game.pDisplayGroup, heard};
  const auto colours = wanted(game);
  for (size_t i = 0; i < colours.size(); ++i) {
    if (!colours[i] || !game.pAreas[i].shape->hasListener("tap")) continue;
    const Game::PaletteButton* button = nullptr;
    for (const auto& b : game.pButtons)
      if (static_cast<const engine::Circle&>(*b.pColorCircle).fill == *colours[i]) button = &b;
    if (!button) return fail("area " + std::to_string(i + 1) + " wants a colour the palette lacks");
    // A button that is already selected is not tapped again; consecutive areas of one colour need
    // only one tap on the palette.
    if (!button->pIsSelected && !player.tap(*button->group))
      return fail("the palette button of area " + std::to_string(i + 1) + " is covered");
    player.advance(kPaintMs);
    const auto at = reachablePoint(player, *game.pAreas[i].shape);
    if (!at) return fail("area " + std::to_string(i + 1) + " cannot be reached");
    player.tap(*at);
    player.advance(kPaintMs);
  }
  if (!player.advanceUntil([&] { return *completed; }, Game::kCompletedDelayMs + 1000))
    return fail("no \"gameCompleted\"");
  return true;
}

}  // namespace testing_support::colour
