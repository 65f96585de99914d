#pragma once
// What the map activities show at the visible left edge of their game area: the box where
// the selected country's shape waits ("countryoriginbg.png", 252 x 270, centred at y 475)
// and the reference panel ("flagbg.png", 252 x 221, its top at y 180) with the country's
// flag thumbnail and its name. The name comes from the book services' country table (the id
// when there is none) and is shrunk evenly to 220 units when wider.
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/files/files.h"

namespace pawlette {

class GameAbstract;
class XmlNode;

struct CountryReference {
  static constexpr double kBoxW = 252, kBoxH = 270, kBoxY = 475;
  static constexpr double kPanelW = 252, kPanelH = 221, kPanelTop = 180;
  static constexpr double kNameWidth = 220;
  static constexpr const char* kFlagFolder = "resource/common/flagthumbs/";
  static constexpr const char* kFont = "BubbleboddyNeue-Bold";

  // Into the game's area; the flag is read only for a plain country id.
  void build(GameAbstract& game);
  // The box, the panel, the flag and the name in front of everything else, in that order.
  void toFront();
  // Where a shape waits in the box, in game-area units.
  engine::Point shapePlace() const { return {pOriginBg->x - 5, pOriginBg->y + 25}; }
  // The files the reference reads, given the item's resource folder (for the validator).
  static std::vector<std::string> files(const XmlNode& item, const std::string& folder);

  engine::DisplayObjectPtr pOriginBg, pReferenceBg, pFlag;
  engine::TextPtr pCountryLabel;
};

// A picture of the game's file (or an unseen box of that size and a log line when the file
// cannot be read) in the group, centred at the given point.
engine::DisplayObjectPtr gamePicture(engine::Group& parent, const std::string& file, engine::BaseDir base, double w,
                                     double h, engine::Point centre);

// A country's shape, fitted into 200 x 180 when larger (by height when height / width is
// above 0.9, else by width), on a transparent hit-testable box of 200 x 180, turned by
// `rotation`. fit is the factor the picture was scaled by.
struct CountryShape {
  engine::GroupPtr group;
  double fit = 1;
};
CountryShape makeCountryShape(GameAbstract& game, const XmlNode& puzzle);

}  // namespace pawlette
