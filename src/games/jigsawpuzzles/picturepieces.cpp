/*
 * Reads a door's level, loads masks, makes masked copies of a picture and drags a piece under one
 * finger. A copy takes its mask offset and its anchor from the same part point, so the two agree.
 * FingerDrag keeps the holding touch and the grip offset between events, so one instance must
 * serve one piece and see its events from the press on.
 */
#include "games/jigsawpuzzles/picturepieces.h"

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "games/gameart.h"

namespace pawlette::jigsaw {

std::optional<DoorLevel> readDoorLevel(int door, int level) {
  const auto entry = readPuzzle(door);
  const auto scenes = entry ? entry->sceneCount() : std::nullopt;
  const PuzzleLevel* data = entry ? entry->level(level) : nullptr;
  if (!scenes || !data) return std::nullopt;
  return DoorLevel{*scenes, *data};
}

std::string doorAndLevel(int door, int level) {
  return "door " + std::to_string(door) + " level " + std::to_string(level);
}

engine::MaskPtr gameMask(const std::string& file) {
  const auto path = engine::rt().files().pathFor(file);
  auto mask = path ? engine::Mask::load(*path) : nullptr;
  if (!mask) engine::log::write("[JIGSAW PUZZLES] - Missing mask " + file);
  return mask;
}

engine::ImagePtr pictureOfPart(engine::Group* parent, const std::string& file, double width, double height,
                               const engine::MaskPtr& mask, double maskScaleX, double maskScaleY, engine::Point part) {
  auto copy = gamePicture(parent, file, width, height);
  if (!copy) return nullptr;
  copy->mask = mask;
  copy->maskScaleX = maskScaleX;
  copy->maskScaleY = maskScaleY;
  // The mask offset counts from the picture's middle, the anchor as a fraction from its top-left
  // corner. For a 300 x 300 picture and the part (50, 100) the mask moves to (-100, -50) and the
  // anchor is (0.167, 0.333).
  copy->maskX = part.x - width / 2;
  copy->maskY = part.y - height / 2;
  copy->anchorX = part.x / width;
  copy->anchorY = part.y / height;
  return copy;
}

engine::Point FingerDrag::touchIn(const engine::DisplayObject& piece, const engine::Event& event) {
  const engine::Point content{event.number("x"), event.number("y")};
  return piece.parent() ? piece.parent()->contentToLocal(content) : content;
}

FingerDrag::Step FingerDrag::handle(engine::DisplayObject& piece, const engine::Event& event, bool followX,
                                    bool followY) {
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  auto& input = engine::rt().input();
  const engine::Point at = touchIn(piece, event);
  if (phase == "began") {
    input.setFocus(piece.shared_from_this(), touchId);
    touch_ = touchId;
    offset_ = {at.x - piece.x, at.y - piece.y};
    return Step::Pressed;
  }
  // Before a press touch_ is empty and equals no id, so stray moves and lifts stop here too.
  if (touch_ != touchId) return Step::Ignored;
  if (phase == "moved") {
    if (followX) piece.x = at.x - offset_.x;
    if (followY) piece.y = at.y - offset_.y;
    return Step::Moved;
  }
  if (phase == "ended" || phase == "cancelled") {
    input.setFocus(nullptr, touchId);
    touch_.reset();
    return phase == "ended" ? Step::Released : Step::Cancelled;
  }
  return Step::Ignored;
}

}  // namespace pawlette::jigsaw
