/*
 * Reads the jigsaw XML files into structs and gives the callers their file names and number
 * checks. Each read function loads a file and hands the parsed tree to its From partner, which
 * does the checking and can be given a tree from elsewhere. The strictness differs: a door's entry
 * keeps missing numbers as empty optionals for the caller to judge, while a layout is refused
 * whole when its boxes are incomplete.
 */
#include "games/jigsawpuzzles/puzzledata.h"

#include <cmath>

#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette::jigsaw {
namespace {

void logLine(const std::string& line) { engine::log::write("[JIGSAW PUZZLES] - " + line); }

// Tells a missing attribute (nullopt) from a blank one (an empty string); a caller that needs text
// has to test for both, as gapGame does for the mask.
std::optional<std::string> trimmedAttr(const XmlNode& node, std::string_view name) {
  auto text = node.attr(name);
  if (!text) return std::nullopt;
  const auto first = text->find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const auto last = text->find_last_not_of(" \t\r\n");
  return text->substr(first, last - first + 1);
}

std::optional<GapPicture> gapPicture(const XmlNode& node) {
  GapPicture p;
  p.file = trimmedText(node);
  const auto w = numberAttr(node, "width"), h = numberAttr(node, "height");
  const auto l = numberAttr(node, "left"), t = numberAttr(node, "top");
  if (p.file.empty() || !w || !h || !l || !t) return std::nullopt;
  p.width = *w, p.height = *h, p.left = *l, p.top = *t;
  return p;
}

// All or nothing: one piece lacking a picture, an original place or a mask refuses the whole game,
// as does an empty piece list. Only initScale may be missing, and it is then left empty.
std::optional<GapGame> gapGame(const XmlNode& node) {
  const XmlNode* base = node.child("base");
  const XmlNode* pieces = node.child("pieces");
  if (!base || !pieces) return std::nullopt;
  GapGame game;
  game.initScale = numberAttr(node, "initscale");
  auto picture = gapPicture(*base);
  if (!picture) return std::nullopt;
  game.base = *picture;
  for (const XmlNode* element : pieces->children("piece")) {
    auto shown = gapPicture(*element);
    const auto ol = numberAttr(*element, "originalleft"), ot = numberAttr(*element, "originaltop");
    const auto mask = trimmedAttr(*element, "maskfile");
    if (!shown || !ol || !ot || !mask || mask->empty()) return std::nullopt;
    GapPiece piece;
    // Assigns just the GapPicture part of the piece; the fields GapPiece adds are filled on the
    // next line.
    static_cast<GapPicture&>(piece) = *shown;
    piece.originalLeft = *ol, piece.originalTop = *ot, piece.maskFile = *mask;
    game.pieces.push_back(std::move(piece));
  }
  if (game.pieces.empty()) return std::nullopt;
  return game;
}

PuzzleLevel levelFrom(const XmlNode& node) {
  PuzzleLevel level;
  level.rows = numberAttr(node, "rows");
  level.columns = numberAttr(node, "columns");
  level.numPieces = numberAttr(node, "numpieces");
  level.showReference = trimmedAttr(node, "showreference");
  level.type = trimmedAttr(node, "type");
  // A refused game is left out without a gap, so later ones move up: if the first of three is
  // unusable, the second ends up at index 0.
  for (const XmlNode* game : node.children("game"))
    if (auto g = gapGame(*game)) level.games.push_back(std::move(*g));
  return level;
}

}  // namespace

std::string scenePicture(int k) { return "games/jigsawpuzzles/jigsawspackage/scene" + std::to_string(k) + ".jpg"; }

std::string layoutName(int columns, int rows) {
  return "layout" + std::to_string(columns) + "x" + std::to_string(rows) + ".xml";
}

std::string maskFile(int columns, int rows, int i) {
  return "games/jigsawpuzzles/masks/" + std::to_string(columns) + "x" + std::to_string(rows) + "/mask" +
         std::to_string(i) + ".png";
}

// Levels count from 1 in file order, so level 1 is levels[0]; anything outside the list gives
// null, which callers must test.
const PuzzleLevel* PuzzleEntry::level(int m) const {
  if (m < 1 || m > static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<size_t>(m - 1)];
}

std::optional<int> PuzzleEntry::sceneCount() const { return wholeNumber(numScenes, 1, 1000); }

std::optional<int> wholeNumber(const std::optional<double>& value, int from, int to) {
  // The range is checked before the cast, since converting a double that does not fit an int is
  // undefined. With 1 to 10, 3.0 gives 3, while 3.5, 0 and 11 give nothing; NaN fails the floor
  // comparison because it never equals itself.
  if (!value || std::floor(*value) != *value || *value < from || *value > to) return std::nullopt;
  return static_cast<int>(*value);
}

bool readsAsOne(const std::optional<std::string>& text) {
  if (!text) return false;
  const auto n = toNumber(*text);
  return n && *n == 1;
}

// count must be at least 1; sceneCount guarantees that for its callers.
int drawScene(int count) { return engine::rt().random().range(1, count); }

std::optional<PuzzleEntry> readPuzzle(int door) {
  auto document = newParser().loadFile(kPuzzlesFile);
  if (!document) return std::nullopt;  // the reader has said why
  return puzzleFrom(*document, door);
}

// A door is found by its position among the puzzle elements, not by an attribute: door 7 reads
// puzzles[6], so reordering the file changes which door gets what. A missing root gives an empty
// list and the same refusal. An entry without levels is still returned, and its level() then
// answers null.
std::optional<PuzzleEntry> puzzleFrom(const XmlNode& document, int door) {
  const XmlNode* root = document.child("puzzles");
  const auto puzzles = root ? root->children("puzzle") : std::vector<const XmlNode*>{};
  if (door < 1 || door > static_cast<int>(puzzles.size())) {
    logLine("No puzzle for door " + std::to_string(door) + " in " + kPuzzlesFile);
    return std::nullopt;
  }
  const XmlNode& puzzle = *puzzles[static_cast<size_t>(door - 1)];
  PuzzleEntry entry;
  entry.numScenes = numberAttr(puzzle, "numscenes");
  if (const XmlNode* levels = puzzle.child("levels"))
    for (const XmlNode* level : levels->children("level")) entry.levels.push_back(levelFrom(*level));
  return entry;
}

std::optional<JigsawLayout> readJigsawLayout(const std::string& name) {
  // Held as a shared_ptr because the finished layout takes the tree over and keeps it alive.
  std::shared_ptr<XmlNode> document = newParser().loadFile(kLayoutsFolder + name);
  if (!document) return std::nullopt;
  return jigsawLayoutFrom(std::move(document), name);
}

std::optional<JigsawLayout> jigsawLayoutFrom(std::shared_ptr<XmlNode> document, const std::string& name) {
  // Logs the reason and yields nullopt in one step, so each check below can return it directly.
  auto unusable = [&](const std::string& why) {
    logLine("The layout " + name + " " + why);
    return std::nullopt;
  };
  const XmlNode* root = document ? document->child("layout") : nullptr;
  const auto puzzles = root ? root->children("puzzle") : std::vector<const XmlNode*>{};
  // A missing root gives an empty list and fails here too, so past this line root is not null,
  // which the piecesbox lookup relies on.
  if (puzzles.size() != 1) return unusable("needs exactly one puzzle element");
  const XmlNode& puzzle = *puzzles.front();
  JigsawLayout layout;
  const auto w = numberAttr(puzzle, "width"), h = numberAttr(puzzle, "height");
  const auto rows = wholeNumber(numberAttr(puzzle, "rows"), 1, kMaxGridSide);
  const auto columns = wholeNumber(numberAttr(puzzle, "columns"), 1, kMaxGridSide);
  const auto scale = numberAttr(puzzle, "initscale"), pitch = numberAttr(puzzle, "piecewidth");
  const XmlNode* box = root->child("piecesbox");
  std::optional<double> boxWidth;
  if (box) boxWidth = numberAttr(*box, "width");
  if (!w || !h || *w <= 0 || *h <= 0) return unusable("has no picture size");
  if (!rows || !columns) return unusable("has no grid of 1 to " + std::to_string(kMaxGridSide) + " a side");
  // The tray is one unit narrower than its box, so the box must be wider than 1 for any width to
  // remain: a box of 201 gives a tray of 200.
  if (!scale || *scale <= 0 || !pitch || *pitch <= 0 || !boxWidth || *boxWidth <= 1)
    return unusable("has no tray (initscale, piecewidth, piecesbox width)");
  layout.width = *w, layout.height = *h, layout.rows = *rows, layout.columns = *columns;
  layout.initScale = *scale, layout.pieceWidth = *pitch, layout.trayWidth = *boxWidth - 1;
  // Points into the XML tree, and is null when the element is missing.
  layout.outlines = puzzle.child("outlines");
  const XmlNode* pieces = puzzle.child("pieces");
  for (const XmlNode* element : pieces ? pieces->children("item") : std::vector<const XmlNode*>{}) {
    const auto l = numberAttr(*element, "left"), t = numberAttr(*element, "top");
    const auto iw = numberAttr(*element, "width"), ih = numberAttr(*element, "height");
    // A bad item refuses the layout rather than being skipped, since skipping would shift the
    // number of every item after it.
    if (!l || !t || !iw || !ih || *iw <= 0 || *ih <= 0) return unusable("has an item without a box");
    layout.items.push_back({*l, *t, *iw, *ih});
  }
  if (static_cast<int>(layout.items.size()) < layout.pieceCount())
    return unusable("holds " + std::to_string(layout.items.size()) + " items for " +
                    std::to_string(layout.pieceCount()) + " pieces");
  // Surplus items go, so the backward numbering starts from the grid's own last item: in a 2 by 2
  // layout piece 1 is the fourth item, even if the file lists five.
  layout.items.resize(static_cast<size_t>(layout.pieceCount()));
  // The layout must own the tree as long as outlines points into it; moving the pointer leaves the
  // nodes where they are.
  layout.document = std::move(document);
  return layout;
}

std::optional<HiddenLayout> readHiddenLayout() {
  auto document = newParser().loadFile(kHiddenLayoutFile);
  if (!document) return std::nullopt;
  return hiddenLayoutFrom(*document);
}

// Copies all it needs, so the document may go once this returns. Unlike the jigsaw layout, a
// missing or unusable row or column count falls back to 3 instead of refusing.
std::optional<HiddenLayout> hiddenLayoutFrom(const XmlNode& document) {
  const XmlNode* root = document.child("layout");
  const XmlNode* puzzle = root ? root->child("puzzle") : nullptr;
  HiddenLayout layout;
  layout.rows = wholeNumber(puzzle ? numberAttr(*puzzle, "rows") : std::nullopt, 1, kMaxGridSide).value_or(3);
  layout.columns = wholeNumber(puzzle ? numberAttr(*puzzle, "columns") : std::nullopt, 1, kMaxGridSide).value_or(3);
  const XmlNode* pieces = puzzle ? puzzle->child("pieces") : nullptr;
  for (const XmlNode* element : pieces ? pieces->children("item") : std::vector<const XmlNode*>{}) {
    // Elements after the last needed cell are not read, so a faulty one there does no harm.
    if (static_cast<int>(layout.cells.size()) == kHiddenCells) break;
    HiddenCell cell;
    cell.tile = trimmedText(*element);
    const auto l = numberAttr(*element, "left"), t = numberAttr(*element, "top");
    const auto w = numberAttr(*element, "width"), h = numberAttr(*element, "height");
    // Stops instead of skipping, so no later item slips into an earlier cell's place. An
    // incomplete fifth item leaves four cells, and the count below then refuses the layout.
    if (cell.tile.empty() || !l || !t || !w || !h || *w <= 0 || *h <= 0) break;
    cell.left = *l, cell.top = *t, cell.width = *w, cell.height = *h;
    layout.cells.push_back(std::move(cell));
  }
  if (static_cast<int>(layout.cells.size()) < kHiddenCells) {
    logLine(std::string("The layout ") + kHiddenLayoutFile + " has " + std::to_string(layout.cells.size()) +
            " complete items of the nine cells");
    return std::nullopt;
  }
  return layout;
}

}  // namespace pawlette::jigsaw
