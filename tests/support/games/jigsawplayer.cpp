/*
 * Empties a piece tray by touch: takes the first waiting piece, scrolls it into view, carries it
 * to its place and checks that the game marked it as placed. playBoard and playHidden share these
 * steps and differ in where the target comes from, a snap point or the piece's stored solution.
 * After each scroll or drop the tray must come to rest before positions are read again, since a
 * moving tray would make them stale.
 */
#include "tests/support/games/jigsawplayer.h"

#include <algorithm>
#include <cmath>

namespace testing_support::jigsaw {
namespace {

namespace jg = pawlette::jigsaw;

// How far inside the window a piece's centre must be for the finger to take it.
constexpr double kInset = 30;
constexpr double kStep = 120;  // one scrolling drag, in content units

engine::Point centre(const jg::TrayPiece& piece) { return Player::centreOf(*piece.object); }

// Waits first for the scrolling to stop, for at most 3000 ms, and then a fixed time for the pieces
// to close up.
void settle(Player& player, jg::PieceTray& tray) {
  player.advanceUntil([&] { return !tray.view().isMoving(); }, 3000);
  player.advance(450);  // the re-pack's glides
}

}  // namespace

engine::Bounds trayWindow(jg::PieceTray& tray) {
  const auto& view = tray.view();
  const auto& spec = tray.spec();
  // Converts two opposite corners of the view to content coordinates, the same space as the piece
  // centres and touches they are compared with.
  const engine::Point a = view.localToContent({0, 0}), b = view.localToContent({spec.width, spec.height});
  return engine::Bounds::box(a.x, a.y, b.x, b.y);
}

bool bringIntoView(Player& player, jg::PieceTray& tray, const jg::TrayPiece& piece) {
  // The attempts are bounded so that a tray that cannot scroll far enough ends in false instead of
  // an endless loop.
  for (int attempt = 0; attempt < 60; ++attempt) {
    if (!piece.pInScroll) return true;
    const engine::Bounds window = trayWindow(tray);
    const double y = centre(piece).y;
    if (y > window.yMin + kInset && y < window.yMax - kInset) return true;
    // Drag on the tray's middle, slowly enough that it does not glide on much.
    const double x = (window.xMin + window.xMax) / 2, mid = (window.yMin + window.yMax) / 2;
    // A piece 200 units below the middle gets a drag of 120 upwards, from mid + 60 to mid - 60;
    // one only 40 away gets a drag of 40, so it is not carried past the middle.
    const double distance = std::min(kStep, std::abs(y - mid));
    const double dy = y > mid ? -distance : distance;
    player.drag({{x, mid - dy / 2}, {x, mid + dy / 2}}, {.stepsPerSegment = 12});
    settle(player, tray);
  }
  return false;
}

bool carryPiece(Player& player, jg::PieceTray& tray, const jg::TrayPiece& piece, engine::Point to, bool cancel) {
  engine::Point finger = centre(piece);
  // Checked before pressing, so that a covered piece is reported without any touch having begun.
  if (!player.landsOn(*piece.object)) return false;
  player.press(finger);
  player.advance(engine::Runtime::kFrameMs);
  if (piece.pInScroll) {
    // Sideways, clearly more than the tray's 7 units: the piece comes out.
    for (int i = 0; i < 3 && piece.pInScroll; ++i) {
      // At most three steps of 6 units are made, 18 in all, and they stop as soon as the piece has
      // left the tray.
      finger.x -= 6;
      player.moveTo(finger);
      player.advance(engine::Runtime::kFrameMs);
    }
  }
  // From here the piece keeps its place under the finger: move the finger by what the piece
  // still has to go.
  const engine::Point now = centre(piece);
  // With the finger at x 300, the piece's centre at 310 and the target at 500, the finger ends at
  // 490 and the centre at 500. The offset is measured after the piece has left the tray, because
  // leaving it may shift the piece.
  const engine::Point end{finger.x + to.x - now.x, finger.y + to.y - now.y};
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    player.moveTo({finger.x + (end.x - finger.x) * i / steps, finger.y + (end.y - finger.y) * i / steps});
    player.advance(engine::Runtime::kFrameMs);
  }
  if (cancel)
    player.cancel(end);
  else
    player.release(end);
  return true;
}

bool playBoard(Player& player, pawlette::PuzzleScene& board, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (!player.advanceUntil([&] { return board.built(); })) return fail("the board was never built");
  // Fetched only after built() has reported true; the tray is not dereferenced before that.
  jg::PieceTray& tray = *board.tray();
  for (;;) {
    // The list is read afresh on each pass because placed pieces are expected to leave it. The
    // pPlaced check below ends the run with a note if the front piece did not take its place.
    const auto waiting = tray.getSortedScrollItems();
    if (waiting.empty()) break;
    auto& piece = static_cast<pawlette::PuzzleScene::Piece&>(*waiting.front());
    if (!bringIntoView(player, tray, piece)) return fail("piece " + std::to_string(piece.pId) + " never shows");
    const engine::Point target = board.board()->localToContent(board.snapPoint(piece.pId));
    if (!carryPiece(player, tray, piece, target)) return fail("piece " + std::to_string(piece.pId) + " cannot be taken");
    settle(player, tray);
    if (!piece.pPlaced) return fail("piece " + std::to_string(piece.pId) + " did not lock on its place");
  }
  return true;
}

bool playHidden(Player& player, pawlette::HiddenPuzzleScene& game, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  // Both the tray and the pieces must be there: an empty tray seen too early would end the loop at
  // once and count as success.
  if (!player.advanceUntil([&] { return game.tray() && !game.pPieces.empty(); })) return fail("no level");
  jg::PieceTray& tray = *game.tray();
  for (;;) {
    const auto waiting = tray.getSortedScrollItems();
    if (waiting.empty()) break;
    auto& piece = static_cast<pawlette::HiddenPuzzleScene::Piece&>(*waiting.front());
    if (!bringIntoView(player, tray, piece)) return fail("piece " + std::to_string(piece.pId) + " never shows");
    // pSolution is in the board's own coordinates and is converted to content coordinates, where
    // the finger moves.
    const engine::Point target = game.board()->localToContent(piece.pSolution);
    if (!carryPiece(player, tray, piece, target)) return fail("piece " + std::to_string(piece.pId) + " cannot be taken");
    settle(player, tray);
    if (!piece.pPlaced) return fail("piece " + std::to_string(piece.pId) + " was not taken by its cell");
  }
  return true;
}

}  // namespace testing_support::jigsaw
