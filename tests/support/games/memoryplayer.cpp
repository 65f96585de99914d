/*
 * Plays a board of cards to the end by turning two at a time and watching which stay up. Each
 * round prefers two cards already seen with the same face, then a new card with its known match,
 * then any pair not yet tried. faceOf is both the player's eyes and its judge: it feeds the memory
 * of faces and decides afterwards whether a pair was kept.
 */
#include "tests/support/games/memoryplayer.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/display/text.h"

namespace testing_support::memory {
namespace {

constexpr double kTurnMs = 250;     // a card turning over
constexpr double kSettleMs = 1450;  // a wrong pair turning back and becoming tappable again

const engine::DisplayObject* child(const engine::DisplayObject& parent, const std::string& name) {
  const auto* group = dynamic_cast<const engine::Group*>(&parent);
  if (!group) return nullptr;
  for (const auto& c : group->children())
    if (c->name == name) return c.get();
  return nullptr;
}

// The text a label shows: its own, or (outlined) that of its front-most text.
std::string labelText(const engine::DisplayObject& label) {
  if (const auto* text = dynamic_cast<const engine::Text*>(&label)) return text->text();
  std::string out;
  if (const auto* group = dynamic_cast<const engine::Group*>(&label))
    for (const auto& c : group->children())
      if (auto t = labelText(*c); !t.empty()) out = t;
  return out;
}

}  // namespace

// The "picture:" and "word:" prefixes keep the two kinds apart, so a word never equals a picture's
// file name. A card with no front, a hidden front or no recognised child gives the empty string.
std::string faceOf(const engine::DisplayObject& card) {
  const auto* front = child(card, "front");
  if (!front || !front->visible) return "";
  const auto* group = dynamic_cast<const engine::Group*>(front);
  for (const auto& c : group->children()) {
    if (c->name.rfind("pictures/", 0) == 0) return "picture:" + c->name;
    if (c->name == "label") return "word:" + labelText(*c);
  }
  return "";
}

bool playLevel(Player& player, std::string* why) {
  auto cards = player.findAll("card");
  if (cards.empty()) {
    if (why) *why = "no cards";
    return false;
  }
  player.advance(400);  // dealt
  // Cards are told apart by address, which works because the cards vector holds on to them for the
  // whole level.
  std::map<const engine::DisplayObject*, std::string> seen;
  std::set<const engine::DisplayObject*> kept;
  using Pair = std::pair<const engine::DisplayObject*, const engine::DisplayObject*>;
  // Puts the two addresses in a fixed order, so turning a then b and b then a count as one tried
  // pair.
  auto key = [](const engine::DisplayObject* a, const engine::DisplayObject* b) {
    return a < b ? Pair{a, b} : Pair{b, a};
  };
  auto turn = [&](const engine::DisplayObject* card) {
    player.tap(*card);
    player.advance(kTurnMs);
    seen[card] = faceOf(*card);
  };
  std::set<Pair> tried;
  // A card whose face read empty still counts as unseen and will be turned again.
  auto known = [&](const engine::DisplayObject* c) { return seen.count(c) && !seen[c].empty(); };

  // Bounds the loop even if faces never read: 12 cards make 66 different pairs, and the limit is
  // 144 turns.
  const size_t limit = cards.size() * cards.size();
  for (size_t turns = 0; turns < limit; ++turns) {
    std::vector<const engine::DisplayObject*> left;
    for (const auto& c : cards)
      if (!kept.count(c.get())) left.push_back(c.get());
    if (left.empty()) return true;
    const engine::DisplayObject *a = nullptr, *b = nullptr;
    // A pair already seen: two cards that showed the same face.
    for (size_t i = 0; i < left.size() && !a; ++i)
      for (size_t j = i + 1; j < left.size() && !a; ++j)
        if (known(left[i]) && seen[left[i]] == seen[left[j]] && !tried.count(key(left[i], left[j])))
          a = left[i], b = left[j];
    if (a) {
      turn(a);
      turn(b);
    } else {
      // A card not seen yet, then its match if known, else another new card, else any untried.
      auto fresh = std::find_if(left.begin(), left.end(), [&](auto* c) { return !known(c); });
      a = fresh != left.end() ? *fresh : nullptr;
      if (!a)
        for (size_t i = 0; i < left.size() && !a; ++i)
          for (size_t j = i + 1; j < left.size() && !a; ++j)
            if (!tried.count(key(left[i], left[j]))) a = left[i], b = left[j];
      if (!a) break;
      // The first card has to be turned before the second is chosen, since its face may match one
      // seen earlier. With cards A B A B, the first round turns cards 1 and 4, the second turns 2
      // and finds 4, the third turns 3 and finds 1.
      turn(a);
      if (!b)
        for (auto* c : left)
          if (c != a && known(c) && seen[c] == seen[a] && !tried.count(key(a, c))) b = c;
      if (!b)
        for (auto* c : left)
          if (c != a && !known(c)) b = c;
      if (!b)
        for (auto* c : left)
          if (c != a && !tried.count(key(a, c))) b = c;
      if (!b) break;
      turn(b);
    }
    // Recorded whether or not the pair holds, so equal faces that do not belong together are not
    // tried for ever.
    tried.insert(key(a, b));
    player.advance(kSettleMs);
    // Kept: both still face up once a wrong pair would have turned back.
    if (!faceOf(*a).empty() && !faceOf(*b).empty()) kept.insert({a, b});
  }
  if (why) *why = "cards left after every pair was tried";
  return false;
}

}  // namespace testing_support::memory
