#pragma once
// Plays floor 4's tray games the way a child does: scrolls the piece tray with a finger
// until the piece it wants shows in the tray's window, drags it out sideways and drops it
// where it belongs. Where a piece belongs is read off the game (its snap point, its cell);
// the game is reached only through touches.
#include <string>

#include "engine/display/geometry.h"
#include "games/jigsawpuzzles/hiddenpuzzle.h"
#include "games/jigsawpuzzles/puzzle.h"
#include "tests/support/player.h"

namespace testing_support::jigsaw {

// The tray's window on screen (content coordinates).
engine::Bounds trayWindow(pawlette::jigsaw::PieceTray& tray);

// Drags on the tray until the piece's centre lies inside its window (or the piece is out of
// the tray already); false when it never comes into view.
bool bringIntoView(Player& player, pawlette::jigsaw::PieceTray& tray, const pawlette::jigsaw::TrayPiece& piece);

// Presses the piece, takes it out of the tray with a short sideways move when it lies there,
// carries it so that its centre comes to the content point and lets go (or, with cancel,
// has the touch cancelled there). False when the finger did not land on the piece.
bool carryPiece(Player& player, pawlette::jigsaw::PieceTray& tray, const pawlette::jigsaw::TrayPiece& piece,
                engine::Point to, bool cancel = false);

// Places every piece of the classic board on its own snap point, in the order the tray
// shows them; false (with why) when a piece cannot be reached or does not lock.
bool playBoard(Player& player, pawlette::PuzzleScene& board, std::string* why = nullptr);

// Drops every piece of the hidden number puzzle on its own cell.
bool playHidden(Player& player, pawlette::HiddenPuzzleScene& game, std::string* why = nullptr);

}  // namespace testing_support::jigsaw
