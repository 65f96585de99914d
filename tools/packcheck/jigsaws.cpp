/*
 * Walks the jigsaw level file door by door and checks each level for what its door's game needs.
 * The walk also gathers the largest scene count among the doors using the picture set, and the
 * distinct grids of the classic levels. Pictures and layouts are checked only after the walk, so
 * one shared by many levels is checked once. Without a readable puzzles document the jigsaw check
 * ends before any of that.
 */
#include "packcheck/jigsaws.h"

#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"
#include "games/jigsawpuzzles/puzzlecutter.h"
#include "games/jigsawpuzzles/puzzledata.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

namespace jg = pawlette::jigsaw;

// Which game each floor-4 door opens.
enum class Game { Classic, Rotation, FillTheGaps, Sort, Bubbles, OneByOne, Hidden };
// Doors without a case are classic; of the ten doors these are 1, 7, 9 and 10.
Game gameOfDoor(int door) {
  switch (door) {
    case 2: return Game::Rotation;
    case 3: return Game::FillTheGaps;
    case 4: return Game::Sort;
    case 5: return Game::Bubbles;
    case 6: return Game::OneByOne;
    case 8: return Game::Hidden;
    default: return Game::Classic;
  }
}
// Whether the door's pictures (on its first level at least) come from the picture set.
bool drawsFromPictureSet(Game game) { return game != Game::FillTheGaps && game != Game::OneByOne; }

// An unreadable file gives null, so callers need only one test for a missing file and for a parse
// without result.
std::shared_ptr<XmlNode> parsed(const std::filesystem::path& pack, const std::string& name) {
  const auto text = readWhole(pack / name);
  if (!text) return nullptr;
  return newParser().parse(*text);
}

// A stream prints 640 as "640" and 640.5 as "640.5", where std::to_string would add six decimals.
std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The picture exists at the size given (a fractional size may round either way).
void checkPicture(const std::filesystem::path& pack, const std::string& file, double w, double h,
                  const std::string& who, Report& report) {
  report.checked();
  const auto px = isFile(pack / file) ? imagePixelSize(pack / file) : std::nullopt;
  if (!px) {
    report.fail(file, "missing or unreadable, drawn by " + who);
    return;
  }
  // A size of 300.5 accepts 300 and 301 pixels, but not 302, which is 1.5 away.
  if (std::fabs(px->width - w) >= 1 || std::fabs(px->height - h) >= 1)
    report.fail(file, "is " + std::to_string(px->width) + " x " + std::to_string(px->height) + " pixels, drawn by " +
                          who + " at " + number(w) + " x " + number(h));
}

// One level of a door: what its game reads is there. Adds the classic grids to check.
void checkLevel(int door, int level, const jg::PuzzleLevel& data, size_t gameElements,
                std::set<std::pair<int, int>>& grids, const std::string& file, Report& report) {
  const std::string where = "door " + std::to_string(door) + " level " + std::to_string(level) + ": ";
  // Reports a value that is absent, fractional or out of range, and returns the good one so that a
  // later limit can be built from it.
  auto need = [&](const std::optional<double>& v, const char* name, int from, int to) -> std::optional<int> {
    auto n = jg::wholeNumber(v, from, to);
    if (!n)
      report.fail(file, where + name + " is missing or not a whole number from " + std::to_string(from) + " to " +
                            std::to_string(to));
    return n;
  };
  switch (gameOfDoor(door)) {
    case Game::Classic: {
      const auto rows = need(data.rows, "rows", 1, jg::kMaxGridSide);
      const auto columns = need(data.columns, "columns", 1, jg::kMaxGridSide);
      // Columns come first in the pair, as layoutName takes them and as the loop over the grids
      // unpacks them. The set drops grids that several levels share.
      if (rows && columns) grids.insert({*columns, *rows});
      break;
    }
    case Game::Rotation: need(data.columns, "columns", 1, jg::kMaxGridSide); break;
    case Game::FillTheGaps:
      if (data.games.empty()) report.fail(file, where + "has no complete game");
      else if (data.games.size() != gameElements) report.fail(file, where + "has a game without its base or pieces");
      break;
    case Game::Sort: need(data.numPieces, "numpieces", 2, 20); break;
    case Game::Bubbles: {
      const auto rows = need(data.rows, "rows", 1, jg::kMaxGridSide);
      const auto columns = need(data.columns, "columns", 1, jg::kMaxGridSide);
      // The upper limit is the number of cells, so it needs both sides: 3 rows of 4 columns allow
      // 1 to 12.
      if (rows && columns) need(data.numPieces, "numpieces", 1, *rows * *columns);
      break;
    }
    case Game::OneByOne: need(data.rows, "rows", 1, jg::kMaxGridSide); break;
    case Game::Hidden:
      // The test for an absent type must come first, since the comparisons read its value.
      if (!data.type || (*data.type != "numbers" && *data.type != "count" && *data.type != "operation"))
        report.fail(file, where + "type is not numbers, count or operation");
      break;
  }
}

}  // namespace

void checkJigsawPuzzles(const std::filesystem::path& pack, Report& report) {
  const std::string file = jg::kPuzzlesFile;
  report.checked();
  const auto document = parsed(pack, file);
  // The root and the elements taken from it point into the document, which must stay alive until
  // the walk ends.
  const XmlNode* root = document ? document->child("puzzles") : nullptr;
  if (!root) {
    report.fail(file, "missing, or not a puzzles document");
    return;
  }
  const auto puzzles = root->children("puzzle");
  if (puzzles.size() != static_cast<size_t>(jg::kDoors))
    report.fail(file, "has " + std::to_string(puzzles.size()) + " puzzles for the floor's ten doors");
  std::set<std::pair<int, int>> grids;
  int pictures = 0;
  // A wrong number of puzzles is reported but not fatal: with eight, doors 1 to 8 are walked; with
  // twelve, only the first kDoors. The lower of the two keeps the index into puzzles in range.
  for (int door = 1; door <= std::min<int>(jg::kDoors, static_cast<int>(puzzles.size())); ++door) {
    const auto entry = jg::puzzleFrom(*document, door);
    const Game game = gameOfDoor(door);
    const auto scenes = entry->sceneCount();
    if (game != Game::FillTheGaps && !scenes)
      report.fail(file, "door " + std::to_string(door) + ": numscenes is missing or not a whole number of 1 or more");
    // The largest count covers the smaller ones: counts of 4, 9 and 6 lead to one check of
    // pictures 1 to 9. A door outside the picture set does not raise it.
    if (scenes && drawsFromPictureSet(game)) pictures = std::max(pictures, *scenes);
    if (entry->levels.size() != static_cast<size_t>(jg::kLevels))
      report.fail(file, "door " + std::to_string(door) + ": has " + std::to_string(entry->levels.size()) +
                            " levels for three");
    // The raw level elements are needed beside the read levels because they alone show how many
    // games the file lists. The two are paired by position, which relies on puzzleFrom giving one
    // level per element in document order.
    const XmlNode* levels = puzzles[static_cast<size_t>(door - 1)]->child("levels");
    const auto elements = levels ? levels->children("level") : std::vector<const XmlNode*>{};
    for (size_t m = 0; m < entry->levels.size() && m < static_cast<size_t>(jg::kLevels); ++m)
      checkLevel(door, static_cast<int>(m) + 1, entry->levels[m], elements[m]->children("game").size(), grids, file,
                 report);
  }
  // Without a usable scene count pictures is still 0 and no picture is checked.
  for (int k = 1; k <= pictures; ++k)
    checkPicture(pack, jg::scenePicture(k), jg::kPictureWidth, jg::kPictureHeight, "the floor-4 games", report);
  for (const auto& [columns, rows] : grids) checkJigsawLayout(pack, columns, rows, report);
  checkHiddenLayout(pack, report);
}

void checkJigsawLayout(const std::filesystem::path& pack, int columns, int rows, Report& report) {
  const std::string name = jg::layoutName(columns, rows);
  const std::string file = jg::kLayoutsFolder + name;
  report.checked();
  auto document = parsed(pack, file);
  const XmlNode* root = document ? document->child("layout") : nullptr;
  const auto layout = root ? jg::jigsawLayoutFrom(document, name) : std::nullopt;
  if (!layout) {
    report.fail(file, "missing, or not a layout the board can read");
    return;
  }
  // Going on would mix two grids: the mask names come from the arguments, the number of pieces
  // from the layout.
  if (layout->rows != rows || layout->columns != columns) {
    report.fail(file, "is a layout of " + std::to_string(layout->columns) + " x " + std::to_string(layout->rows) +
                          " pieces");
    return;
  }
  const int n = layout->pieceCount();
  // Reached only once a layout has been read from this document; front() needs at least one puzzle
  // element.
  const XmlNode* pieces = root->children("puzzle").front()->child("pieces");
  if (pieces && pieces->children("item").size() != static_cast<size_t>(n))
    report.fail(file, "holds " + std::to_string(pieces->children("item").size()) + " items for " + std::to_string(n) +
                          " pieces");
  if (!layout->outlines) {
    report.fail(file, "has no outlines");
  } else {
    const std::string outline = jg::kLayoutsFolder + itemFileName(*layout->outlines);
    // A missing width or height counts as 0, so the comparison reports it for any picture at least
    // one pixel in size.
    checkPicture(pack, outline, numberAttr(*layout->outlines, "width", 0), numberAttr(*layout->outlines, "height", 0),
                 "the board's outline of " + name, report);
  }
  for (int i = 1; i <= n; ++i) {
    // Masks and items run in opposite directions: with 12 pieces, mask 1 belongs to item 12 and
    // mask 12 to item 1.
    const jg::PixelBox box = jg::pixelBox(layout->itemOfPiece(i));
    checkPicture(pack, jg::maskFile(columns, rows, i), box.width, box.height,
                 "the mask of item " + std::to_string(n - i + 1) + " of " + name, report);
    // Half a pixel of overhang is allowed: a box 200 wide at scale 0.5 takes 100, which passes a
    // tray of 99.6 but not one of 99.4.
    if (box.width * layout->initScale > layout->trayWidth + 0.5)
      report.fail(file, "piece " + std::to_string(i) + " is wider in the tray than the tray");
    // The snap rule tries the first point within reach, in order: none before the piece's own.
    const double reach = box.height / 2.0;
    const jg::LayoutItem& own = layout->itemOfPiece(i);
    // Later points cannot take the piece, as its own is tried before them. The reach is half the
    // piece's own height: at 80 high, an earlier point 39 away is reported and one exactly 40 away
    // is not.
    for (int j = 1; j < i; ++j) {
      const jg::LayoutItem& other = layout->itemOfPiece(j);
      if (std::hypot(other.left - own.left, other.top - own.top) < reach)
        report.fail(file, "piece " + std::to_string(i) + " dropped on its place snaps to point " + std::to_string(j));
    }
  }
  // Only the next number is probed, which finds a surplus mask when the numbering simply runs on.
  if (isFile(pack / jg::maskFile(columns, rows, n + 1)))
    report.fail(jg::maskFile(columns, rows, n + 1), "a mask beyond the layout's " + std::to_string(n) + " pieces");
}

void checkHiddenLayout(const std::filesystem::path& pack, Report& report) {
  const std::string file = jg::kHiddenLayoutFile;
  report.checked();
  const auto document = parsed(pack, file);
  const auto layout = document ? jg::hiddenLayoutFrom(*document) : std::nullopt;
  if (!layout) {
    report.fail(file, "missing, or without the nine tiles the hidden number puzzle needs");
    return;
  }
  for (size_t i = 0; i < layout->cells.size(); ++i) {
    const auto& cell = layout->cells[i];
    // Each tile is held to its own cell's size, so cells may differ from one another.
    checkPicture(pack, jg::kHiddenFolder + cell.tile, cell.width, cell.height,
                 "the hidden number puzzle's cell " + std::to_string(i + 1), report);
  }
  // The outline spans the whole picture, so it is compared with the full picture size and not with
  // a cell's.
  checkPicture(pack, std::string(jg::kLayoutsFolder) + "outlines3x3.png", jg::kPictureWidth, jg::kPictureHeight,
               "the hidden number puzzle", report);
}

}  // namespace pawlette::packcheck
