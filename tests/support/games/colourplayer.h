#pragma once
// Plays colour as reference the way a child does: looks at the small coloured reference (or,
// in a series, at the beads painted at the start, which take no taps) to see the colour each
// area wants, picks that colour in the palette by the colour of its disc, and taps the area
// where no other part of the drawing lies over it. White in the reference is left alone.
#include <string>

#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"
#include "tests/support/player.h"

namespace testing_support::colour {

// Paints until "gameCompleted" comes; false (and a note in why) when a colour is not in the
// palette, an area cannot be reached, or the game does not finish.
bool playDrawing(Player& player, pawlette::GameColourAsReference& game, std::string* why = nullptr);

}  // namespace testing_support::colour
