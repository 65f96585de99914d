#pragma once
// The picture word search, scene "games.crosswords.crosswords" (floor 1, every door): a
// board of picture cells and, in a speech balloon beside the character, the words to find,
// each a short row of pictures. The child drags a finger along a straight run of cells whose
// pictures spell a word; a found word jumps and goes from the list, and the level is won when
// the list is empty. Levels are read from "games/crosswords/resource/puzzles.xml" at every
// startPuzzle (puzzles.h); the words are drawn and placed anew each time (wordgrid.h).
//
// Display names the test player reads: board cells are groups named "cell" holding the
// picture of their item, named by its file ("items/apple.png"); the balloon's rows are groups
// named "word" holding their pictures, named the same way.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "games/crosswords/wordgrid.h"
#include "games/gameframe.h"

namespace pawlette {

class CrosswordsScene : public engine::Scene {
 public:
  static constexpr const char* kName = "games.crosswords.crosswords";
  static constexpr const char* kFolder = "games/crosswords/resource/";
  static constexpr double kCell = 120, kPitch = 134, kListPicture = 72, kGlow = 190;
  static constexpr double kMaxBoardWidth = 800;

  CrosswordsScene();

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override { pFrame.show(event); }
  void hide(const engine::SceneEvent& event) override { pFrame.hide(event); }
  void destroy() override { pFrame.destroy(); }

  // Builds the level of the scene's door; a level that cannot be read or built logs
  // "[CROSSWORDS] level cannot be built" and leaves the scene with no board.
  void startPuzzle(int level);

  struct CellView {
    crosswords::Cell cell;
    int item = 0;
    engine::GroupPtr group;
    bool touched = false;  // part of the current trace
    bool locked = false;   // part of a found word
  };
  struct WordRow {
    crosswords::Word word;
    engine::GroupPtr group;
    bool found = false;
  };
  struct Trace {
    bool open = false;  // started by a press on a cell
    std::vector<size_t> cells;  // indices into pCells, in trace order
    std::optional<crosswords::Step> step;
  };

  GameFrame pFrame;
  engine::ImagePtr pBalloon;
  std::shared_ptr<engine::RectShape> pCatcher;
  engine::GroupPtr pList;
  engine::GroupPtr pGlow;
  std::vector<CellView> pCells;
  std::vector<WordRow> pRows;  // stored order: the last word drawn first
  std::vector<std::string> pItems;  // picture files by item index - 1
  Trace pTrace;

 private:
  void buildList(double cx, double cy);
  void buildBoard(const crosswords::Board& board, double cx, double cy);
  engine::Point cellCentre(const crosswords::Cell& cell) const;
  void onTouchSquare(size_t index, const engine::Event& event);
  bool onGameGroupTouch(const engine::Event& event);
  void drawGlowRect();
  void wordFound(WordRow& row);
  void wordMissed();
  void cannotBuild(const std::string& why);
};

// Registers "games.crosswords.crosswords".
void registerCrosswordsScene();

}  // namespace pawlette
