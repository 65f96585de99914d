#pragma once
// The characters the child assembles, one per floor, piece by piece: completing door i of a
// floor earns piece i. The pieces file "resource/inventory/inventorypieces.xml" lists, per
// floor in order, an optional back picture, ten pieces in door order and an optional front
// picture, each with its file (under "resource/inventory/"), size and centre. It is read
// once, on first use, and kept for the run.
#include <memory>
#include <optional>
#include <utility>

#include "engine/display/display.h"

namespace pawlette {

class XmlNode;

// A floor's character: a content-anchored group (its position is the centre of its
// pictures) holding the back picture, the ten pieces in door order and the front picture.
class CharacterGroup : public engine::Group {
 public:
  engine::ImagePtr pFront;  // null on floors without one
};

class InventoryHelper {
 public:
  InventoryHelper() = delete;

  static constexpr int kPieces = 10;

  // The i-th piece element of the floor, or null when the file has none there.
  static const XmlNode* getPieceXML(int floor, int i);
  // The piece's centre in the character's coordinates, or nothing.
  static std::optional<std::pair<double, double>> getPiecePosition(int floor, int i);
  // A new character of the floor with pieces 1..shown visible (shown given as 0 shows none);
  // without shown, the floor's leading completed doors. Pieces the file lacks are logged
  // once and left out. The caller inserts and places the group.
  static std::shared_ptr<CharacterGroup> createCharacter(int floor, std::optional<int> shown = std::nullopt);
};

}  // namespace pawlette
