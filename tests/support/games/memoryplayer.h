#pragma once
// Plays the memory game the way a child does: turns two cards at a time, remembers what every
// card showed, turns a pair it has seen as soon as it knows one, and learns by trying which
// different faces belong together (two pictures of a kind, a word in two languages).
#include <string>

#include "engine/display/display.h"
#include "tests/support/player.h"

namespace testing_support::memory {

// What an up card shows: "picture:<file>" or "word:<text>"; empty while it is face down.
std::string faceOf(const engine::DisplayObject& card);

// Plays until every card stays up; false (and a note in why) when the game stops taking the
// cards, or after more turns than the grid can need.
bool playLevel(Player& player, std::string* why = nullptr);

}  // namespace testing_support::memory
