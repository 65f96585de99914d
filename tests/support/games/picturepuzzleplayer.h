#pragma once
// Plays the floor-4 puzzles that cut one picture into pieces the way a child does: by
// looking at what each piece shows and where that belongs.
//
// - Fill-the-gaps: finds the holes in the picture (the pack draws each in one flat colour),
//   drags each piece to the hole that is most like it in size, and to the next when it
//   comes back.
// - Sort by numbers: sees which band of the picture each strip shows and moves the strips
//   into that order along the frame, left to right.
// - Rotation: taps every tile until it stands upright.
// - Bubbles: drags each round piece onto the bubble over the part of the picture it shows.
// - One by one: drags each tile, as it comes in, to the frame of the part it shows.
//
// What a masked piece shows is read off its picture and mask: the part of the picture at the
// middle of the mask's opening (pictureShown, shownCentre). Every press lands on the middle
// of what a piece shows, so only a game whose pieces are hit where their masks let them show
// can be won this way.
#include <string>

#include "engine/display/display.h"
#include "tests/support/player.h"

namespace testing_support::picturepuzzles {

// The point of the picture at the middle of what the masked image shows, as shares of the
// picture's width and height (0..1).
engine::Point pictureShown(const engine::Image& piece);
// Where that point is on the screen now, in content coordinates.
engine::Point shownCentre(const engine::Image& piece);

// Each wins the level on screen by touches; false (and a note in why) when it cannot.
bool playFillTheGaps(Player& player, std::string* why = nullptr);
bool playSortByNumbers(Player& player, std::string* why = nullptr);
bool playRotation(Player& player, std::string* why = nullptr);
bool playBubbles(Player& player, std::string* why = nullptr);
bool playOneByOne(Player& player, std::string* why = nullptr);

}  // namespace testing_support::picturepuzzles
