#pragma once
// The data the seven floor-4 games share, and its readers.
//
// - The level file "games/jigsawpuzzles/resource/puzzles.xml": a root `puzzles` with one
//   `puzzle` per door in document order (the n-th belongs to door n). A `puzzle` carries
//   `numscenes`, the size of the door's picture set, and `levels` with three `level`
//   elements (the m-th is level m). What a level carries depends on the door's game:
//   `rows`, `columns`, `showreference` (doors 1, 7, 9, 10: the classic jigsaw), `columns`
//   (2: rotation), `game` elements (3: fill-the-gaps), `numpieces` (4: sort by numbers),
//   `rows`, `columns`, `numpieces` (5: bubbles), `rows`, `columns` (6: one by one), `type`
//   (8: hidden numbers). Every number is decimal text.
// - The picture set "games/jigsawpuzzles/jigsawspackage/scene<k>.jpg", shown 960 x 679.
// - The classic layout files "games/jigsawpuzzles/layouts/layout<columns>x<rows>.xml"
//   (columns first), one per grid in use, and their piece masks
//   "games/jigsawpuzzles/masks/<columns>x<rows>/mask<i>.png". The masks run backwards
//   through the layout's items: mask i belongs to item N - i + 1 (N = rows x columns), so
//   mask 1 is the last item's. The cut pieces and the board's snap points are numbered the
//   same way, so piece i, mask i and snap point i all describe one piece.
// - The hidden number puzzle's layout "games/jigsawpuzzles/resource/hiddenpuzzle/layout3x3.xml".
//
// The readers are lenient with what they do not need and strict with what they do: a value
// a game needs that is missing or not a number makes that part unusable, with a line tagged
// "[JIGSAW PUZZLES]", and the game stays on its background.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pawlette {

class XmlNode;

namespace jigsaw {

constexpr const char* kPuzzlesFile = "games/jigsawpuzzles/resource/puzzles.xml";
constexpr const char* kResourceFolder = "games/jigsawpuzzles/resource/";
constexpr const char* kLayoutsFolder = "games/jigsawpuzzles/layouts/";
constexpr const char* kHiddenFolder = "games/jigsawpuzzles/resource/hiddenpuzzle/";
constexpr const char* kHiddenLayoutFile = "games/jigsawpuzzles/resource/hiddenpuzzle/layout3x3.xml";
constexpr int kDoors = 10;
constexpr int kLevels = 3;
// The standard pictures' size on the board.
constexpr double kPictureWidth = 960, kPictureHeight = 679;
// More pieces than any grid a child can play: a layout asking for more is not cut.
constexpr int kMaxGridSide = 12;

std::string scenePicture(int k);
// "layout4x3.xml" for 4 columns and 3 rows.
std::string layoutName(int columns, int rows);
std::string maskFile(int columns, int rows, int i);

// --- puzzles.xml --------------------------------------------------------------------------

// A fill-the-gaps picture: its file under the resource folder, size and centre.
struct GapPicture {
  std::string file;
  double width = 0, height = 0, left = 0, top = 0;
};
struct GapPiece : GapPicture {
  double originalLeft = 0, originalTop = 0;
  std::string maskFile;
};
struct GapGame {
  std::optional<double> initScale;
  GapPicture base;
  std::vector<GapPiece> pieces;
};

// One `level` as written: each value is there only when the level carries it (and, for
// numbers, reads as one).
struct PuzzleLevel {
  std::optional<double> rows, columns, numPieces;
  std::optional<std::string> showReference, type;
  std::vector<GapGame> games;  // only the complete ones
};

struct PuzzleEntry {
  std::optional<double> numScenes;
  std::vector<PuzzleLevel> levels;  // in document order; level m is levels[m - 1]

  // The level's entry, or null when the door has fewer levels.
  const PuzzleLevel* level(int m) const;
  // numscenes as a picture count: a whole number of 1 or more, else nothing.
  std::optional<int> sceneCount() const;
};

// The door's entry of the level file in the resource folder; nothing (with a line) when
// the file cannot be read or holds no `puzzle` for the door.
std::optional<PuzzleEntry> readPuzzle(int door);
// The same from a parsed document (its root, as the XML reader returns it).
std::optional<PuzzleEntry> puzzleFrom(const XmlNode& document, int door);

// A value read as a whole number from `from` to `to`, else nothing.
std::optional<int> wholeNumber(const std::optional<double>& value, int from, int to);
// Whether a `showreference` value reads as the number 1.
bool readsAsOne(const std::optional<std::string>& text);

// A draw from the door's picture set: k from 1 to count, each equally likely.
int drawScene(int count);

// --- classic layouts ------------------------------------------------------------------------

// A piece's box: its centre in picture units from the picture's top-left corner, and its
// size, tabs included.
struct LayoutItem {
  double left = 0, top = 0, width = 0, height = 0;
};

struct JigsawLayout {
  double width = 0, height = 0;  // the picture on the board
  int rows = 0, columns = 0;
  double initScale = 0;   // a piece's size in the tray, as a share of its size on the board
  double pieceWidth = 0;  // the tray's slot pitch
  double trayWidth = 0;   // the `piecesbox` width less one
  const XmlNode* outlines = nullptr;  // the outline's image element, in the document below
  std::vector<LayoutItem> items;      // in document order

  int pieceCount() const { return rows * columns; }
  // The item that piece (and mask, and snap point) i describes: item N - i + 1.
  const LayoutItem& itemOfPiece(int i) const { return items[static_cast<size_t>(pieceCount() - i)]; }

  std::shared_ptr<XmlNode> document;  // keeps `outlines` alive
};

// The layout of that name under the layouts folder; nothing (with a line) when it cannot be
// read, has no single `puzzle`, lacks a number it needs, has a grid outside 1..kMaxGridSide
// or holds fewer items than its grid.
std::optional<JigsawLayout> readJigsawLayout(const std::string& name);
std::optional<JigsawLayout> jigsawLayoutFrom(std::shared_ptr<XmlNode> document, const std::string& name);

// --- the hidden number puzzle's layout ------------------------------------------------------

struct HiddenCell {
  std::string tile;  // the tile picture's file under the hidden puzzle's folder
  double left = 0, top = 0, width = 0, height = 0;
};

constexpr int kHiddenCells = 9;

struct HiddenLayout {
  int rows = 0, columns = 0;      // only rows x columns is used: the tray's first height
  std::vector<HiddenCell> cells;  // cell i is cells[i - 1]
};

// Nothing (with a line) when the file cannot be read or holds fewer than nine complete
// items; items past the ninth are left out.
std::optional<HiddenLayout> readHiddenLayout();
std::optional<HiddenLayout> hiddenLayoutFrom(const XmlNode& document);

}  // namespace jigsaw
}  // namespace pawlette
