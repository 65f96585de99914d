#pragma once
// Traces the shapes of the trace-the-shapes activity the way a child does: presses the
// pulsing first point of each path and moves the finger straight from point to point along
// it, a few units a frame, then lifts it.
#include <string>

#include "core/booksystem/sceneitems/games/language/traceshapes.h"
#include "tests/support/player.h"

namespace testing_support::trace {

// Where a point of the shape is on the screen (path and point 1-based).
engine::Point pointOnScreen(const pawlette::TraceableShape& shape, int path, int point);

// Traces every path of the shape from the one now waiting; false (and a note in why) when a
// path does not finish or the shape is not finished at the end.
bool traceShape(Player& player, pawlette::TraceableShape& shape, std::string* why = nullptr);

// Traces the sequence of the game's current iteration shape by shape, waiting for each to
// come, until the game reports "gameCompleted"; false (and a note in why) when it does not.
bool playSequence(Player& player, pawlette::GameTraceShapes& game, std::string* why = nullptr);

}  // namespace testing_support::trace
