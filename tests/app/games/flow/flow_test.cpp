// The connect-the-dots scene played by touches on small levels of its own: the board's place
// and size, its holes and walls, what the paths draw, the erase ripple, the dots' pulse, the
// hint of door 1 level 1, the finger held across the screen, the win, the palette and a level
// that cannot be read.
#include "games/flow/flow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/appinit.h"
#include "core/coreinit.h"
#include "core/soundmanager.h"
#include "tests/app/games/flow/flowfixtures.h"
#include "tests/app/games/gamefixture.h"
#include "tests/support/games/flowplayer.h"
#include "tests/support/player.h"
#include "tests/support/testing.h"

using flowfixtures::at;
using pawlette::FlowCellRef;
using pawlette::FlowGame;
using testing_support::Player;

namespace {

namespace fs = std::filesystem;

// The real pack with floor 2's levels replaced by the test's own.
class FlowPack {
 public:
  FlowPack() {
    const fs::path data(PAWLETTE_SOURCE_DATA_DIR);
    fs::create_symlink(data / "resource", dir_ / "resource");
    fs::create_directories(dir_ / "games/flow/resource");
    for (const auto& game : fs::directory_iterator(data / "games"))
      if (game.path().filename() != "flow") fs::create_symlink(game.path(), dir_ / "games" / game.path().filename());
    fs::create_symlink(data / "games/flow/resource/background.png", dir_ / "games/flow/resource/background.png");
  }
  void put(int n, const std::string& text) {
    testing_support::writeText(dir_ / ("games/flow/resource/level" + std::to_string(n) + ".asset"), text);
  }
  const fs::path& path() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
};

// Level 1 (door 1 level 1): colour 1 joins (1, 1) and (1, 4), past a wall right of (1, 2);
// colour 2 joins (2, 1) and (2, 4).
const std::vector<std::string> kLevel1{"0..0", "1..1", "...."};
const std::vector<std::string> kWalls1{".r..", "....", "...."};
// Level 2: a hole at (1, 2), a wall below (1, 3) and one right of (3, 2).
const std::vector<std::string> kLevel2{"0e.0", "1..1", "...."};
const std::vector<std::string> kWalls2{"..b.", "....", ".r.."};

struct Game {
  FlowPack pack;
  std::unique_ptr<Player> player;
  FlowGame* game = nullptr;

  explicit Game(engine::ScreenSize screen = {1334, 750}, std::vector<testing_support::DoorProgress> progress = {}) {
    pack.put(1, flowfixtures::levelText(kLevel1, kWalls1));
    pack.put(2, flowfixtures::levelText(kLevel2, kWalls2));
    pack.put(4, flowfixtures::levelText(kLevel1));
    pack.put(5, "grid:\n  x: 2\n  y: 1\n  m: [0|dot_][7|dot_]\n");
    player = std::make_unique<Player>(testing_support::PlayerOptions{
        .screen = screen, .resources = pack.path(), .progress = std::move(progress)});
    games_test::registerStandInFloor(*player);
  }
  // Opens the door and plays the level; false when the popup did not hand it over.
  bool open(int door, int level) {
    player->open(FlowGame::kName, {.doorId = door}, 300);
    if (!player->chooseLevel(level)) return false;
    game = player->sceneAs<FlowGame>();
    return game != nullptr;
  }
  engine::Point middle(FlowCellRef c) const {
    return testing_support::flow::cellMiddle(*player, c.row, c.column).value_or(engine::Point{-1000, -1000});
  }
  std::vector<engine::Point> through(const std::vector<FlowCellRef>& cells) const {
    std::vector<engine::Point> out;
    for (const auto& c : cells) out.push_back(middle(c));
    return out;
  }
  const FlowGame::CellView& view(FlowCellRef c) const { return game->cellView(c); }
};

std::vector<std::shared_ptr<engine::Line>> lines(const engine::GroupPtr& path) {
  std::vector<std::shared_ptr<engine::Line>> out;
  if (!path) return out;
  for (const auto& child : path->children())
    if (auto line = std::dynamic_pointer_cast<engine::Line>(child)) out.push_back(line);
  return out;
}

bool playing(Player& p, const std::string& sound) {
  const auto handle = pawlette::gSoundManager->getHandlerById(sound);
  for (int ch = 1; ch <= engine::Audio::kChannels; ++ch)
    if (handle && p.runtime().audio().soundOn(ch) == handle) return true;
  return false;
}

TEST(FlowGame, CellsAreAtMost150AndTheBoardFits900By700) {
  struct Case {
    int columns, rows;
    double size;
  };
  // Wider than 9 : 7 is bound by the width, else by the height.
  for (const Case& c : {Case{6, 4, 150}, Case{7, 5, 900.0 / 7}, Case{5, 5, 140}, Case{3, 3, 150}, Case{9, 7, 100},
                        Case{8, 7, 100}, Case{4, 5, 140}, Case{18, 14, 50}, Case{2, 9, 700.0 / 9}})
    EXPECT_DOUBLE_EQ(FlowGame::cellSize(c.columns, c.rows), c.size) << c.columns << " x " << c.rows;
}

TEST(FlowGame, TheBoardIsCentredBesideThePanelOnEveryScreen) {
  struct Case {
    engine::ScreenSize screen;
    double centreX, centreY;  // 500 + the wide screen's side bar, and the content's middle
  };
  for (const Case& c : {Case{{1024, 768}, 500, 480}, Case{{1334, 750}, 501, 375}, Case{{1125, 2436}, 646, 375}}) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
    Game g(c.screen);
    ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
    EXPECT_DOUBLE_EQ(pawlette::gWideScreenCorrection + 500, c.centreX);
    // Four columns and three rows of 150.
    const engine::Point first = g.middle(at(1, 1)), last = g.middle(at(3, 4));
    EXPECT_NEAR(first.x, c.centreX - 225, 1e-6);
    EXPECT_NEAR(first.y, c.centreY - 150, 1e-6);
    EXPECT_NEAR(last.x, c.centreX + 225, 1e-6);
    EXPECT_NEAR(last.y, c.centreY + 150, 1e-6);
    auto square = std::dynamic_pointer_cast<engine::RectShape>(g.player->find("square"));
    ASSERT_TRUE(square);
    EXPECT_DOUBLE_EQ(square->width, 150);
    // A finger anywhere on a cell's square finds that cell.
    const engine::Point mid = g.middle(at(2, 2));
    EXPECT_EQ(g.game->cellAt({mid.x + 74, mid.y - 74}), (std::optional<FlowCellRef>{at(2, 2)}));
    EXPECT_EQ(g.game->cellAt({mid.x + 76, mid.y}), (std::optional<FlowCellRef>{at(2, 3)}));
    EXPECT_EQ(g.game->cellAt({mid.x - 76, mid.y + 76}), (std::optional<FlowCellRef>{at(3, 1)}));
    EXPECT_EQ(g.game->cellAt({first.x - 76, first.y}), std::nullopt);
  }
}

TEST(FlowGame, HolesAreInvisibleAndUntouchableAndWallsAreBarsOnTheirSides) {
  Game g({1334, 750}, {{2, 1, 1}});
  ASSERT_TRUE(g.open(1, 2)) << g.player->describe();
  const auto hole = g.view(at(1, 2)).group;
  EXPECT_FALSE(hole->visible);
  EXPECT_EQ(g.game->cellAt(g.middle(at(1, 2))), std::nullopt);
  g.player->press(g.middle(at(1, 2)));
  g.player->advance(100);
  EXPECT_FALSE(g.game->pBoard->dragging());
  g.player->release(g.middle(at(1, 2)));

  struct Bar {
    FlowCellRef cell;
    double x, y, rotation;
  };
  const double s = 150;
  // Below (1, 3) and, mirrored, above (2, 3); right of (3, 2) and left of (3, 3).
  for (const Bar& b : {Bar{at(1, 3), 0, s / 2, 0}, Bar{at(2, 3), 0, -s / 2, 0}, Bar{at(3, 2), s / 2, 0, 90},
                       Bar{at(3, 3), -s / 2, 0, 90}}) {
    auto walls = g.player->findAll("wall", g.view(b.cell).group.get());
    ASSERT_EQ(walls.size(), 1u) << b.cell.row << b.cell.column;
    auto bar = std::dynamic_pointer_cast<engine::RectShape>(walls[0]);
    EXPECT_DOUBLE_EQ(bar->x, b.x);
    EXPECT_DOUBLE_EQ(bar->y, b.y);
    EXPECT_DOUBLE_EQ(bar->rotation, b.rotation);
    EXPECT_DOUBLE_EQ(bar->width, s);
    EXPECT_DOUBLE_EQ(bar->height, 5);
    EXPECT_FLOAT_EQ(bar->fill.r, 0.2f);
  }
  EXPECT_TRUE(g.player->findAll("wall", g.view(at(2, 2)).group.get()).empty());
  // The paths stop at the walls.
  g.player->drag(g.through({at(1, 4), at(1, 3), at(2, 3)}));
  EXPECT_EQ(g.game->pBoard->cell(at(1, 3)).pIn, (std::optional<FlowCellRef>{at(1, 4)}));
  EXPECT_EQ(g.game->pBoard->cell(at(2, 3)).pIn, std::nullopt);
  g.player->drag(g.through({at(2, 1), at(3, 1), at(3, 2), at(3, 3)}));
  EXPECT_EQ(g.game->pBoard->cell(at(3, 2)).pIn, (std::optional<FlowCellRef>{at(3, 1)}));
  EXPECT_EQ(g.game->pBoard->cell(at(3, 3)).pIn, std::nullopt);
}

TEST(FlowGame, EachPathPieceReachesTheSidesOfItsLinkedCells) {
  Game g;
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  g.player->drag(g.through({at(2, 1), at(2, 2), at(3, 2)}), {.release = false});
  const double h = 75;
  struct Piece {
    FlowCellRef cell;
    std::vector<engine::Point> ends;  // where its lines end, from the centre
  };
  for (const Piece& piece : {Piece{at(2, 1), {{h, 0}}}, Piece{at(2, 2), {{0, h}, {-h, 0}}}, Piece{at(3, 2), {{0, -h}}}}) {
    const auto& path = g.view(piece.cell).path;
    const auto found = lines(path);
    ASSERT_EQ(found.size(), piece.ends.size()) << piece.cell.row << piece.cell.column;
    for (size_t i = 0; i < found.size(); ++i) {
      ASSERT_EQ(found[i]->points.size(), 2u);
      EXPECT_DOUBLE_EQ(found[i]->points[0].x, 0);
      EXPECT_DOUBLE_EQ(found[i]->points[1].x, piece.ends[i].x) << piece.cell.row << piece.cell.column;
      EXPECT_DOUBLE_EQ(found[i]->points[1].y, piece.ends[i].y) << piece.cell.row << piece.cell.column;
      EXPECT_DOUBLE_EQ(found[i]->width, 20);
      EXPECT_EQ(found[i]->color, pawlette::hex2rgb(g.game->pPalette[1]));
    }
    auto disc = std::dynamic_pointer_cast<engine::Circle>(path->children().back());
    ASSERT_TRUE(disc);
    EXPECT_DOUBLE_EQ(disc->radius, 10);
    EXPECT_EQ(disc->fill, pawlette::hex2rgb(g.game->pPalette[1]));
  }
  // A dot is a disc of a quarter cell in its colour; a free cell draws no path piece.
  EXPECT_DOUBLE_EQ(g.view(at(1, 4)).disc->radius, 150.0 / 4);
  EXPECT_EQ(g.view(at(1, 4)).disc->fill, pawlette::hex2rgb(g.game->pPalette[0]));
  EXPECT_TRUE(lines(g.view(at(3, 3)).path).empty());
}

TEST(FlowGame, AnErasedPathFadesAwayFromTheCutTwentyMsACell) {
  Game g;
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  const std::vector<FlowCellRef> cells{at(2, 1), at(2, 2), at(2, 3), at(3, 3)};
  g.player->drag(g.through(cells));
  std::vector<engine::GroupPtr> pieces;
  for (const auto& c : cells) pieces.push_back(g.view(c).path);
  // Pressing the dot again erases the path from the dot on: each piece waits 20 ms a cell,
  // then fades in 100 ms.
  g.player->press(g.middle(at(2, 1)));
  g.player->advance(100);
  EXPECT_NEAR(pieces[0]->alpha, 0, 1e-9);
  EXPECT_NEAR(pieces[1]->alpha, 0.2, 0.05);
  EXPECT_NEAR(pieces[2]->alpha, 0.4, 0.05);
  EXPECT_NEAR(pieces[3]->alpha, 0.6, 0.05);
  g.player->advance(100);
  for (const auto& piece : pieces) EXPECT_NEAR(piece->alpha, 0, 1e-9);
  for (const auto& c : cells) EXPECT_EQ(g.game->pBoard->cell(c).pOut, std::nullopt);
}

TEST(FlowGame, APressPulsesTheDotsOfItsColourOnly) {
  Game g;
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  g.player->press(g.middle(at(2, 4)));
  g.player->advance(100);
  for (const auto& dot : {at(2, 1), at(2, 4)}) {
    EXPECT_NEAR(g.view(dot).disc->xScale, 1.15, 1e-9);
    EXPECT_NEAR(g.view(dot).disc->yScale, 1.15, 1e-9);
  }
  EXPECT_DOUBLE_EQ(g.view(at(1, 1)).disc->xScale, 1);
  g.player->advance(500);
  EXPECT_NE(g.view(at(2, 1)).disc->xScale, 1.15) << "springing back";
  g.player->advance(300);
  EXPECT_NEAR(g.view(at(2, 1)).disc->xScale, 1, 1e-9);
}

TEST(FlowGame, DoorOneLevelOneShowsTheDragFromColourOnesFirstDotToItsSecond) {
  Game g({1334, 750}, {{2, 1, 1}, {2, 2, 1}});
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  auto* hint = g.game->pFrame.dragHint();
  ASSERT_TRUE(hint);
  const engine::Point from = g.middle(at(1, 1)), to = g.middle(at(1, 4));
  EXPECT_DOUBLE_EQ(hint->pFrom.x, from.x);
  EXPECT_DOUBLE_EQ(hint->pFrom.y, from.y);
  EXPECT_DOUBLE_EQ(hint->pTo.x, to.x);
  EXPECT_DOUBLE_EQ(hint->pTo.y, to.y);
  EXPECT_DOUBLE_EQ(hint->pDuration, 500);
  EXPECT_TRUE(hint->pDisplayGroup->visible);
  // In front of the board's cells.
  auto& board = *g.game->pFrame.board();
  EXPECT_GT(board.indexOf(hint->pDisplayGroup.get()), board.indexOf(g.game->pGrid.get()));

  // Hidden while a finger is down, running again after each lift.
  g.player->press(g.middle(at(2, 1)));
  g.player->advance(600);
  EXPECT_FALSE(hint->pDisplayGroup->visible);
  g.player->moveTo(g.middle(at(2, 2)));
  g.player->release(g.middle(at(2, 2)));
  g.player->advance(400);
  EXPECT_TRUE(Player::shown(*hint->pDisplayGroup));
  // A free cell starts no drag and leaves the hint alone.
  g.player->tap(g.middle(at(3, 3)));
  EXPECT_TRUE(g.player->logged("[FLOW GAME] - Cannot start path on an empty cell"));
  // Gone at the first closed circuit.
  g.player->drag(g.through({at(2, 2), at(2, 3), at(2, 4)}));
  EXPECT_EQ(g.game->pFrame.dragHint(), nullptr);
  EXPECT_TRUE(g.player->logged("[FLOW GAME] - Close circuit"));
  EXPECT_TRUE(playing(*g.player, "gameok")) << "the circuit's effect";

  // Neither level 2 of door 1 nor level 1 of door 2 has one.
  for (const auto& [door, level] : {std::pair{1, 2}, std::pair{2, 1}}) {
    Game other({1334, 750}, {{2, 1, 1}});
    ASSERT_TRUE(other.open(door, level)) << other.player->describe();
    EXPECT_EQ(other.game->pFrame.dragHint(), nullptr) << door << " " << level;
  }
}

TEST(FlowGame, TheFingerIsHeldUntilItLiftsWhereverItGoes) {
  Game g;
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  const engine::Point aside = g.game->pFrame.centre();
  const engine::Point vessa{aside.x + 510, aside.y + 300};
  g.player->press(g.middle(at(2, 1)));
  g.player->moveTo(g.middle(at(2, 2)));
  // Off the board, over Vessa, and back: the drag goes on from where it was.
  g.player->moveTo(vessa);
  g.player->moveTo(g.middle(at(2, 3)));
  EXPECT_EQ(g.game->pBoard->cell(at(2, 3)).pIn, (std::optional<FlowCellRef>{at(2, 2)}));
  // A second finger cannot start another path meanwhile.
  g.player->press(g.middle(at(1, 1)), 1);
  g.player->moveTo(g.middle(at(1, 2)), 1);
  g.player->release(g.middle(at(1, 2)), 1);
  EXPECT_EQ(g.game->pBoard->cell(at(1, 2)).colour, 0);
  // Lifted off the board: the drag is over, and a later touch coming over the board from
  // outside extends nothing.
  g.player->moveTo(vessa);
  g.player->release(vessa);
  EXPECT_FALSE(g.game->pBoard->dragging());
  g.player->press(vessa);
  g.player->moveTo(g.middle(at(2, 4)));
  g.player->moveTo(g.middle(at(3, 3)));
  g.player->release(g.middle(at(3, 3)));
  EXPECT_EQ(g.game->pBoard->cell(at(3, 3)).colour, 0);
  EXPECT_FALSE(g.game->pBoard->connected(2));
}

TEST(FlowGame, AWonBoardCheersTakesNoTouchAndOpensTheCompletedOverlay) {
  Game g;
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  g.player->drag(g.through({at(2, 1), at(3, 1), at(3, 2), at(3, 3), at(3, 4), at(2, 4)}));
  EXPECT_FALSE(g.game->won());
  g.player->drag(g.through({at(1, 1), at(1, 2), at(2, 2), at(2, 3), at(1, 3), at(1, 4)}));
  ASSERT_TRUE(g.game->won());
  EXPECT_TRUE(g.player->logged("[FLOW GAME] - GameFinished"));
  EXPECT_TRUE(g.game->pFrame.inputLocked());
  EXPECT_EQ(g.game->pFrame.pCharacters[0]->getCurrentAnimation(0), "ok");
  // A disc as wide as a cell in its colour grows and fades at every dot, with stars there.
  const auto bursts = g.player->findAll("burst", g.game->pEffects.get());
  ASSERT_EQ(bursts.size(), 4u);
  int inColour2 = 0;
  for (const auto& b : bursts) {
    auto disc = std::dynamic_pointer_cast<engine::Circle>(b);
    EXPECT_DOUBLE_EQ(disc->radius, 150);
    EXPECT_LT(disc->xScale, 0.5);
    inColour2 += disc->fill == pawlette::hex2rgb(g.game->pPalette[1]);
  }
  EXPECT_EQ(inColour2, 2);
  EXPECT_EQ(g.game->pEffects->numChildren(), 8);
  // Pressing a dot of the won board erases nothing.
  g.player->press(g.middle(at(1, 4)));
  g.player->release(g.middle(at(1, 4)));
  EXPECT_TRUE(g.game->pBoard->connected(1));
  g.player->advance(900);
  EXPECT_EQ(g.player->overlay(), "");
  ASSERT_TRUE(g.player->waitForOverlay("games.gamecompleted", 200)) << g.player->describe();
  g.player->advance(600);
  EXPECT_TRUE(g.player->findAll("burst", g.game->pEffects.get()).empty()) << "each disc goes when it has faded";
}

TEST(FlowGame, EveryLevelBuiltShufflesThePaletteFromTheOrderBefore) {
  Game g;
  ASSERT_TRUE(g.open(1, 1)) << g.player->describe();
  const std::vector<std::string> initial(FlowGame::kPalette.begin(), FlowGame::kPalette.end());
  auto first = g.game->pPalette;
  EXPECT_NE(first, initial);
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  auto all = initial;
  std::sort(all.begin(), all.end());
  EXPECT_EQ(sorted, all) << "the same seven colours";
  EXPECT_EQ(g.view(at(2, 1)).disc->fill, pawlette::hex2rgb(first[1]));
  // Won, and back in the same scene for level 2.
  g.player->drag(g.through({at(2, 1), at(3, 1), at(3, 2), at(3, 3), at(3, 4), at(2, 4)}));
  g.player->drag(g.through({at(1, 1), at(1, 2), at(2, 2), at(2, 3), at(1, 3), at(1, 4)}));
  ASSERT_TRUE(g.player->waitForOverlay("games.gamecompleted")) << g.player->describe();
  ASSERT_TRUE(g.player->chooseLevel(2)) << g.player->describe();
  EXPECT_EQ(g.player->sceneAs<FlowGame>(), g.game);
  EXPECT_NE(g.game->pPalette, first);
  EXPECT_EQ(g.player->findAll("grid").size(), 1u) << "the first board is gone";
}

TEST(FlowGame, ALevelThatCannotBeReadBuildsNoBoard) {
  struct Case {
    int door, level;
    const char* says;
  };
  for (const Case& c : {Case{2, 2, "malformed level (games/flow/resource/level5.asset: "}, Case{2, 3, "games/flow/resource/level6.asset: No such file"}}) {
    Game g({1334, 750}, {{2, 2, 2}});
    ASSERT_TRUE(g.open(c.door, c.level)) << g.player->describe();
    EXPECT_TRUE(g.player->logged("[FLOW GAME] File error: ")) << c.says;
    EXPECT_TRUE(g.player->logged(c.says)) << c.says;
    EXPECT_EQ(g.game->pBoard, nullptr);
    EXPECT_EQ(g.player->find("grid"), nullptr);
    // The screen stays: a touch where the board would be does nothing, and the frame's
    // character is there.
    g.player->tap(g.game->pFrame.centre());
    g.player->advance(500);
    EXPECT_EQ(g.player->scene(), FlowGame::kName);
    EXPECT_EQ(g.game->pFrame.pCharacters.size(), 1u);
  }
}

}  // namespace
