/*
 * Parses the puzzles file and checks the pictures that doors 3, 2 and 6 draw. For door 3 it lays
 * each piece's mask over the base at the piece's place and counts how many of the mask's inner
 * pixels fall on the gap colour. The other two doors only need their numbered picture files, as
 * many as the scene count says. Doors or counts that cannot be read are passed over here.
 */
#include "packcheck/picturepuzzles.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/mask.h"
#include "engine/render/texture.h"
#include "games/jigsawpuzzles/fillthegaps.h"
#include "games/jigsawpuzzles/onebyonesquarepuzzle.h"
#include "games/jigsawpuzzles/puzzledata.h"
#include "games/jigsawpuzzles/rotationpuzzle.h"
#include "core/libs/xmlparser.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

namespace jg = pawlette::jigsaw;

// At least this share of a gap's inside shows the gap colour (the rest is the picture's
// compression). The inside is where the mask is open this far all round, clear of the ink
// along the gap's edge.
constexpr double kGapShare = 0.9;
constexpr int kInside = 6;

// Samples the centre and four points 6 pixels away, not the whole square between them. Near the
// border it asks for positions off the mask, such as at(-4, y) for x = 2, so it relies on Mask::at
// answering for those.
bool inside(const engine::Mask& mask, int x, int y) {
  return mask.at(x, y) == 255 && mask.at(x - kInside, y) == 255 && mask.at(x + kInside, y) == 255 &&
         mask.at(x, y - kInside) == 255 && mask.at(x, y + kInside) == 255;
}

// Compares the size before loading, so a picture of the wrong size is reported and never decoded.
// Callers must expect null; for a missing or wrongly sized file the fault is already in the
// report.
std::shared_ptr<engine::Texture> pictureOf(const std::filesystem::path& pack, const std::string& file, double w,
                                           double h, const std::string& who, Report& report) {
  report.checked();
  const auto px = isFile(pack / file) ? imagePixelSize(pack / file) : std::nullopt;
  if (!px) {
    report.fail(file, "missing or unreadable, drawn by " + who);
    return nullptr;
  }
  if (std::fabs(px->width - w) >= 1 || std::fabs(px->height - h) >= 1) {
    report.fail(file, "is " + std::to_string(px->width) + " x " + std::to_string(px->height) + " pixels, drawn by " +
                          who + " at " + std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h)));
    return nullptr;
  }
  return engine::Texture::load(pack / file);
}

// The three channel differences are added up: 11 off in each gives 33 and passes, 12 in each gives
// 36 and does not. Alpha is ignored.
bool gapColoured(SDL_Color c) {
  const auto* g = FillTheGapsScene::kGapColour;
  return std::abs(c.r - g[0]) + std::abs(c.g - g[1]) + std::abs(c.b - g[2]) < 36;
}

void checkGapGame(const std::filesystem::path& pack, const jg::GapGame& game, const std::string& where,
                  Report& report) {
  const std::string folder = jg::kResourceFolder;
  const auto& b = game.base;
  const auto base = pictureOf(pack, folder + b.file, b.width, b.height, "fill-the-gaps " + where, report);
  // left and top are centres, so half the size comes off to reach the corner. A base centred at
  // 400 and 800 wide starts at 0; a piece centred at 300 and 100 wide then starts at 250 on it.
  const double x0 = b.left - b.width / 2, y0 = b.top - b.height / 2;
  for (size_t p = 0; p < game.pieces.size(); ++p) {
    const auto& piece = game.pieces[p];
    const std::string who = "fill-the-gaps " + where + " piece " + std::to_string(p + 1);
    // Called only for its reports; the gap test needs the mask and the base, not the piece's own
    // picture.
    pictureOf(pack, folder + piece.file, piece.width, piece.height, who, report);
    const auto maskPicture = pictureOf(pack, folder + piece.maskFile, piece.width, piece.height, "the mask of " + who, report);
    const std::string file = folder + b.file;
    const double px = piece.left - piece.width / 2 - x0, py = piece.top - piece.height / 2 - y0;
    // Leaving here also keeps the pixel loop below from reading beside the base.
    if (px < 0 || py < 0 || px + piece.width > b.width || py + piece.height > b.height) {
      report.fail(file, who + "'s place is not on the base");
      continue;
    }
    // Measured between centres; a piece exactly kSnapDistance away passes.
    if (std::hypot(piece.left - piece.originalLeft, piece.top - piece.originalTop) < FillTheGapsScene::kSnapDistance)
      report.fail(jg::kPuzzlesFile, who + " waits so near its place that a tap puts it in");
    // Comes after the place tests, so those still run for each piece when the base cannot be
    // loaded.
    if (!base || !maskPicture) continue;
    const auto mask = engine::Mask::fromTexture(*maskPicture);
    int open = 0, gap = 0;
    for (int y = 0; y < mask->height(); ++y)
      for (int x = 0; x < mask->width(); ++x) {
        if (!inside(*mask, x, y)) continue;
        ++open;
        // Mask pixels are moved to the piece's place in layout units, then scaled to the base's
        // real pixels, as the two sizes may differ by a fraction. Multiplying before dividing
        // matters: in integers, 400 / 800 first would give 0.
        const int bx = static_cast<int>(std::lround(px)) + x, by = static_cast<int>(std::lround(py)) + y;
        if (gapColoured(base->pixel(bx * base->width() / static_cast<int>(b.width),
                                    by * base->height() / static_cast<int>(b.height))))
          ++gap;
      }
    // With 200 inner pixels at least 180 must show the gap colour. The test for 0 is needed
    // because 0 < 0 is false, and a mask with no inside would otherwise pass.
    if (open == 0 || gap < kGapShare * open) report.fail(file, "shows no gap cut by the mask of " + who);
  }
}

// Pictures stem<k>.jpg for k = 1 to count, square where the game needs them square.
void checkPictureSet(const std::filesystem::path& pack, const std::string& stem, int count, bool square,
                     const std::string& who, Report& report) {
  // File numbers start at 1, and a count of 0 checks nothing.
  for (int k = 1; k <= count; ++k) {
    const std::string file = stem + std::to_string(k) + ".jpg";
    report.checked();
    const auto px = isFile(pack / file) ? imagePixelSize(pack / file) : std::nullopt;
    if (!px) report.fail(file, "missing or unreadable, drawn by " + who);
    else if (square && px->width != px->height) report.fail(file, "is not square, drawn by " + who);
  }
}

}  // namespace

void checkPicturePuzzles(const std::filesystem::path& pack, Report& report) {
  const auto text = readWhole(pack / jg::kPuzzlesFile);
  const auto document = text ? newParser().parse(*text) : nullptr;
  if (!document) return;  // checkJigsawPuzzles reports the level file
  auto entry = [&](int door) { return jg::puzzleFrom(*document, door); };
  if (const auto fill = entry(3))
    for (size_t m = 0; m < fill->levels.size(); ++m)
      for (size_t g = 0; g < fill->levels[m].games.size(); ++g)
        checkGapGame(pack, fill->levels[m].games[g],
                     "door 3 level " + std::to_string(m + 1) + " game " + std::to_string(g + 1), report);
  if (const auto rotation = entry(2); rotation && rotation->sceneCount())
    checkPictureSet(pack, RotationPuzzleScene::kPictureStem, *rotation->sceneCount(), false,
                    "the rotation puzzle's levels 2 and 3", report);
  if (const auto oneByOne = entry(6); oneByOne && oneByOne->sceneCount())
    checkPictureSet(pack, OneByOneSquarePuzzleScene::kPictureStem, *oneByOne->sceneCount(), true,
                    "the one-by-one puzzle", report);
}

}  // namespace pawlette::packcheck
