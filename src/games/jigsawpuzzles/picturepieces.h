#pragma once
// What the floor-4 games that cut one picture into masked copies share: their mask
// pictures, a copy of a picture that shows one part of it, and the one-finger drag of a
// piece.
//
// A masked copy is hit only where its mask lets it show (the engine's hit-testing follows
// masks), so copies of a whole picture can lie on top of each other and each still answers
// only on its own part.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display.h"
#include "engine/display/mask.h"
#include "engine/events/events.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette::jigsaw {

// A door's level as these games read it from the level file: the door's picture count and
// what the level carries. Nothing when the file, the door's entry, a picture count of 1 or
// more, or the level is missing; the game says which of its own values it lacked.
struct DoorLevel {
  int scenes = 1;
  PuzzleLevel level;
};
std::optional<DoorLevel> readDoorLevel(int door, int level);
// "door 4 level 2", for the games' log lines.
std::string doorAndLevel(int door, int level);

// The mask picture of that resource file; null and "[JIGSAW PUZZLES] - Missing mask <file>"
// when it cannot be read (the piece then shows its whole picture).
engine::MaskPtr gameMask(const std::string& file);

// The picture at width x height showing only the part the mask lets through, the mask's
// centre on `part` (in the picture's units from its top-left corner) and its picture scaled
// by maskScaleX and maskScaleY. The copy is anchored on the part, so its position is where
// the part stands and it turns and grows about the part's centre. Null when the picture
// cannot be read.
engine::ImagePtr pictureOfPart(engine::Group* parent, const std::string& file, double width, double height,
                               const engine::MaskPtr& mask, double maskScaleX, double maskScaleY, engine::Point part);

// One finger dragging a piece. The press takes the touch's focus and keeps where on the
// piece the finger is; a move while held puts the piece under the finger at that offset;
// the end or cancel of the touch lets the focus go. Only the finger that pressed last drives
// the piece: a second finger laid on it takes it over, and the first one's moves and lift
// then do nothing. Touches come in content coordinates and
// are taken into the piece's parent's units, so a moved or scaled board drags true.
class FingerDrag {
 public:
  enum class Step { Ignored, Pressed, Moved, Released, Cancelled };

  // Handles one "touch" event of the piece. followX / followY: which of its coordinates
  // follow the finger (a strip that slides sideways follows in x only).
  Step handle(engine::DisplayObject& piece, const engine::Event& event, bool followX = true, bool followY = true);
  bool held() const { return touch_.has_value(); }
  // The finger's point in the piece's parent's units.
  static engine::Point touchIn(const engine::DisplayObject& piece, const engine::Event& event);

 private:
  std::optional<int> touch_;  // the touch that holds the piece
  engine::Point offset_;
};

}  // namespace pawlette::jigsaw
