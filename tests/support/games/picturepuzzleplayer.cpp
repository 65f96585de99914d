/*
 * Wins five picture puzzles by working out from pixels, masks and positions where each piece
 * belongs, then sending drags or taps through the player. Most of them share pictureShown, which
 * turns a piece's mask offset into a share of the whole picture, and shownCentre, which gives the
 * matching spot to press. Filling gaps works differently: it floods patches of the gap colour to
 * find holes and matches them to pieces by size. After each touch the player is advanced so the
 * game can react before positions are read again.
 */
#include "tests/support/games/picturepuzzleplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/display/mask.h"
#include "engine/render/texture.h"
#include "games/jigsawpuzzles/fillthegaps.h"

namespace testing_support::picturepuzzles {
namespace {

double distance(engine::Point a, engine::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Returns nothing, so callers write "return fail(...), false" to leave the note and the result in
// one statement.
void fail(std::string* why, const std::string& note) {
  if (why) *why = note;
}

// The middle of the mask's opening, in the image's own units.
engine::Point shownLocal(const engine::Image& piece) {
  // The mask offset counts from the image's centre: an image 200 wide with maskX -30 shows its
  // middle at x 70.
  return {piece.width / 2 + piece.maskX, piece.height / 2 + piece.maskY};
}

// Leaves out objects of that name that are not images or are not shown, so counts taken from the
// result cover visible pieces only.
std::vector<std::shared_ptr<engine::Image>> images(const Player& player, const std::string& name) {
  std::vector<std::shared_ptr<engine::Image>> out;
  for (const auto& o : player.findAll(name))
    if (auto image = std::dynamic_pointer_cast<engine::Image>(o); image && Player::shown(*image)) out.push_back(image);
  return out;
}

// A finger from one point to another, in a few steps, lifted at the end.
void slide(Player& player, engine::Point from, engine::Point to) {
  const engine::Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
  player.drag({from, mid, to});
}

// ---- fill-the-gaps ------------------------------------------------------------------------

// A hole: the box of one patch of the gap colour, in content coordinates.
using Hole = engine::Bounds;

bool gapColoured(SDL_Color c) {
  const auto* g = pawlette::FillTheGapsScene::kGapColour;
  // The three channel differences are added up: 10 off in each gives 30 and passes, 12 off in each
  // gives 36 and does not.
  return std::abs(c.r - g[0]) + std::abs(c.g - g[1]) + std::abs(c.b - g[2]) < 36;
}

// The patches of the gap colour in the picture, each at least a few hundred pixels big.
std::vector<Hole> holesIn(const engine::Image& base) {
  const auto& texture = base.texture();
  if (!texture) return {};
  // Looks at every second pixel both ways, a quarter of the work; x, y, w and h below count these
  // samples, not texture pixels.
  constexpr int kStep = 2;
  const int w = texture->width() / kStep, h = texture->height() / kStep;
  // 0 means not part of a patch so far; any other number is the patch that claimed the sample.
  std::vector<int> label(static_cast<size_t>(w * h), 0);
  auto hole = [&](int x, int y) { return gapColoured(texture->pixel(x * kStep, y * kStep)); };
  std::vector<Hole> out;
  int next = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (label[static_cast<size_t>(y * w + x)] || !hole(x, y)) continue;
      // Flood the patch.
      ++next;
      Hole box;
      int size = 0;
      std::vector<std::pair<int, int>> stack{{x, y}};
      // Samples are marked when pushed, not when popped, so none gets onto the stack twice.
      label[static_cast<size_t>(y * w + x)] = next;
      while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        ++size;
        // Scales from texture pixels to the image's own units, as the texture may have another
        // resolution than the image is drawn at.
        const double sx = base.width / texture->width(), sy = base.height / texture->height();
        box.add(base.localToContent({px * kStep * sx, py * kStep * sy}));
        // Only the four direct neighbours join, so patches that touch at a corner alone stay
        // separate holes.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = px + dx, ny = py + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || label[static_cast<size_t>(ny * w + nx)] || !hole(nx, ny))
            continue;
          label[static_cast<size_t>(ny * w + nx)] = next;
          stack.push_back({nx, ny});
        }
      }
      // Drops specks that merely happen to have the colour. The 200 are samples, which stand for
      // about 800 texture pixels.
      if (size >= 200) out.push_back(box);
    }
  return out;
}

// The size of the piece's shape on screen at full size: its mask's open box.
engine::Point shapeSize(const engine::Image& piece) {
  // Without a mask the whole image is the shape. Otherwise the box around the mask pixels that are
  // at least half open is scaled from mask pixels to image units, the measure the holes are
  // compared with.
  if (!piece.mask) return {piece.width, piece.height};
  engine::Bounds open;
  for (int y = 0; y < piece.mask->height(); ++y)
    for (int x = 0; x < piece.mask->width(); ++x)
      if (piece.mask->at(x, y) >= 128) open.add(engine::Point{static_cast<double>(x), static_cast<double>(y)});
  return {open.width() * piece.maskScaleX, open.height() * piece.maskScaleY};
}

engine::Point middle(const Hole& h) { return {(h.xMin + h.xMax) / 2, (h.yMin + h.yMax) / 2}; }

}  // namespace

// For an image 400 wide with maskX 100 the middle is at 300, so the share is 0.75.
engine::Point pictureShown(const engine::Image& piece) {
  const engine::Point m = shownLocal(piece);
  return {m.x / piece.width, m.y / piece.height};
}

engine::Point shownCentre(const engine::Image& piece) { return piece.localToContent(shownLocal(piece)); }

bool playFillTheGaps(Player& player, std::string* why) {
  const auto base = player.find("base");
  const auto* picture = dynamic_cast<const engine::Image*>(base.get());
  if (!picture) return fail(why, "no picture with gaps"), false;
  // The holes are found once, before any piece moves, and filled keeps track of the used ones by
  // index. There may be more holes than pieces, but not fewer.
  const auto holes = holesIn(*picture);
  const auto pieces = images(player, "piece");
  if (pieces.empty() || holes.size() < pieces.size()) return fail(why, "fewer holes than pieces"), false;
  std::vector<bool> filled(holes.size(), false);
  for (const auto& piece : pieces) {
    const engine::Point size = shapeSize(*piece);
    // The holes left, most like the piece's shape in size first.
    std::vector<size_t> order;
    for (size_t h = 0; h < holes.size(); ++h)
      if (!filled[h]) order.push_back(h);
    // Adds the differences in width and height: for a piece of 100 by 80, a hole of 104 by 78
    // scores 6 and one of 90 by 120 scores 50.
    auto unlike = [&](size_t h) {
      return std::abs(holes[h].width() - size.x) + std::abs(holes[h].height() - size.y);
    };
    // Size only sets the order of trying; holes that score the same keep the order in which they
    // were found.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return unlike(a) < unlike(b); });
    bool in = false;
    for (size_t h : order) {
      const engine::Point target = middle(holes[h]);
      slide(player, Player::centreOf(*piece), target);
      player.advance(600);  // snapped in, or glided back
      // Where the piece came to rest tells whether the game took it. Further than 20 units off
      // means it went back, and the next hole is tried.
      if (distance(Player::centreOf(*piece), target) < 20) {
        filled[h] = in = true;
        break;
      }
    }
    if (!in) return fail(why, "a piece fits no hole"), false;
  }
  return true;
}

bool playSortByNumbers(Player& player, std::string* why) {
  const auto frame = player.find("frame");
  const auto strips = player.findAll("strip");
  if (!frame || strips.empty()) return fail(why, "no strips"), false;
  const int n = static_cast<int>(strips.size());
  // The picture each strip shows a band of, by band number from 1.
  std::vector<std::shared_ptr<engine::Image>> band(static_cast<size_t>(n));
  for (const auto& strip : strips) {
    const auto* group = dynamic_cast<const engine::Group*>(strip.get());
    auto picture = group && group->numChildren() ? std::dynamic_pointer_cast<engine::Image>(group->child(0)) : nullptr;
    if (!picture) return fail(why, "a strip shows no picture"), false;
    // The share across the picture times the number of strips, rounded down: with 5 strips, a
    // middle at 0.5 gives 2.5 and so band 2, the third from the left.
    const int b = static_cast<int>(pictureShown(*picture).x * n);
    // With n strips and n places, refusing doubles and numbers out of range leaves every place
    // filled, so the loop below can use each band without a null check.
    if (b < 0 || b >= n || band[static_cast<size_t>(b)]) return fail(why, "two strips show one band"), false;
    band[static_cast<size_t>(b)] = picture;
  }
  // Left to right, each band to its place along the frame; those already placed stay put.
  const auto box = frame->contentBounds();
  const double pitch = box.width() / n;
  for (int b = 0; b < n; ++b) {
    // Read only when the band's turn comes, so any shift caused by the drags before it is taken
    // into account.
    const engine::Point at = shownCentre(*band[static_cast<size_t>(b)]);
    // The middle of the band's slot: in a frame from 100 to 600 with 5 strips the pitch is 100,
    // and band 2 belongs at 350.
    const double target = box.xMin + (b + 0.5) * pitch;
    if (std::abs(at.x - target) < pitch / 3) continue;
    slide(player, at, {target, at.y});
    player.advance(200);
  }
  return true;
}

bool playRotation(Player& player, std::string* why) {
  const auto tiles = images(player, "tile");
  if (tiles.empty()) return fail(why, "no tiles"), false;
  for (const auto& tile : tiles) {
    // Quarter turns clockwise until it stands upright.
    const long quarters = std::lround(tile->rotation / 90.0);
    // The taps still missing to a full turn: 270 degrees is 3 quarters and needs 1 tap, 0 needs
    // none. The extra "+ 4) % 4" keeps the count from 0 to 3 for negative or large rotations too.
    const long taps = ((4 - quarters % 4) % 4 + 4) % 4;
    for (long t = 0; t < taps; ++t) {
      player.tap(shownCentre(*tile));
      player.advance(100);
    }
  }
  player.advance(300);  // the last turns end
  // Compared modulo 4 because a tile tapped all the way round may stand at 360 rather than 0.
  for (const auto& tile : tiles)
    if (std::lround(tile->rotation / 90.0) % 4 != 0) return fail(why, "a tile did not turn upright"), false;
  return true;
}

bool playBubbles(Player& player, std::string* why) {
  const auto* picture = dynamic_cast<const engine::Image*>(player.find("picture").get());
  const auto pieces = images(player, "piece");
  if (!picture || pieces.empty()) return fail(why, "no picture or no pieces"), false;
  for (const auto& piece : pieces) {
    // The bubble over the part of the picture the piece shows.
    const engine::Point part = pictureShown(*piece);
    // The picture itself gives the target, so the bubble objects need not be found: the piece's
    // share of the picture is scaled to its size and mapped to the screen.
    const engine::Point target = picture->localToContent({part.x * picture->width, part.y * picture->height});
    slide(player, shownCentre(*piece), target);
    player.advance(400);  // popped, or back home
    // A taken piece is no longer shown. The pieces vector still holds it, so it can be asked even
    // after the game has let go of it.
    if (Player::shown(*piece)) return fail(why, "a piece was not taken by its bubble"), false;
  }
  return true;
}

bool playOneByOne(Player& player, std::string* why) {
  const auto frames = player.findAll("frame");
  // Every tile must pass as shown from the start for the counts to agree, including those yet to
  // come in, which is why the loop below tests for the screen area separately.
  const auto tiles = images(player, "tile");
  if (frames.empty() || tiles.size() != frames.size()) return fail(why, "no board of frames"), false;
  engine::Bounds board;
  for (const auto& frame : frames) board.add(frame->contentBounds());
  const auto& content = player.runtime().content();
  const engine::Bounds screen = engine::Bounds::box(content.originX(), content.originY(),
                                                    content.originX() + content.visibleWidth,
                                                    content.originY() + content.visibleHeight);
  for (size_t turn = 0; turn < tiles.size(); ++turn) {
    player.advance(600);  // the next tile has come in
    // The tile waiting on screen beside the board.
    std::shared_ptr<engine::Image> waiting;
    for (const auto& tile : tiles) {
      const engine::Point at = shownCentre(*tile);
      // Tiles already placed lie inside the board and later ones outside the screen, which leaves
      // the one to move now.
      if (Player::shown(*tile) && screen.contains(at) && !board.contains(at)) waiting = tile;
    }
    if (!waiting) return fail(why, "no tile came in"), false;
    // The frame of the part of the picture it shows.
    const engine::Point part = pictureShown(*waiting);
    // The frames together stand for the whole picture, so a share of the picture is the same share
    // of the board: 0.5 on a board from 100 to 400 is x 250.
    const engine::Point target{board.xMin + part.x * board.width(), board.yMin + part.y * board.height()};
    slide(player, shownCentre(*waiting), target);
    player.advance(200);
    if (distance(shownCentre(*waiting), target) > 40) return fail(why, "a tile did not go into its frame"), false;
  }
  return true;
}

}  // namespace testing_support::picturepuzzles
