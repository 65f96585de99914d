/*
 * Builds the pictures and the name label that a map game shows for the selected country, and the
 * country shape the player handles. Both parts go through gamePicture, which gives back an object
 * even when the file cannot be read, so the layout code needs no check for a missing picture.
 * CountryReference holds its objects after build, and shapePlace reads the box's position, so
 * build has to come first.
 */
#include "core/booksystem/sceneitems/games/countryreference.h"

#include <algorithm>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/sceneitems/games/gameabstract.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/xmlparser.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {

engine::DisplayObjectPtr gamePicture(engine::Group& parent, const std::string& file, engine::BaseDir base, double w,
                                     double h, engine::Point centre) {
  const auto path = engine::rt().files().pathFor(file, base);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  engine::DisplayObjectPtr picture;
  if (texture) {
    picture = engine::Image::fromTexture(&parent, std::move(texture), w, h);
  } else {
    engine::log::write("[GAME] - Missing picture " + file);
    auto box = engine::RectShape::create(&parent, w, h);
    box->alpha = 0;
    picture = box;
  }
  picture->x = centre.x;
  picture->y = centre.y;
  return picture;
}

void CountryReference::build(GameAbstract& game) {
  auto& area = *game.pGameGroup;
  const double left = fromDeviceLeftX(0);
  pOriginBg = gamePicture(area, game.filePath("countryoriginbg.png"), game.pBasePath, kBoxW, kBoxH,
                          {left + kBoxW / 2, kBoxY});
  const engine::Point panel{left + kPanelW / 2, kPanelTop + kPanelH / 2};
  pReferenceBg = gamePicture(area, game.filePath("flagbg.png"), game.pBasePath, kPanelW, kPanelH, panel);

  const std::string country = gBookServices.selectedCountry.value_or("");
  // The id becomes part of a path, so one that is not a plain name, or is empty, gets no flag and
  // pFlag stays null. toFront allows for that.
  const std::string flag = isPlainName(country) ? kFlagFolder + country + ".png" : "";
  if (!flag.empty()) pFlag = gamePicture(area, flag, game.pBasePath, 139, 97, {panel.x - 8, panel.y - 22});

  engine::TextOptions options;
  options.text = gBookServices.countries ? gBookServices.countries->getCountryName(country) : country;
  options.font = kFont;
  options.fontSize = 48;
  options.color = engine::Color{0.231f, 0.129f, 0.259f, 1};
  pCountryLabel = _ ? _->newText(&area, options) : engine::Text::create(&area, options);
  pCountryLabel->x = panel.x;
  pCountryLabel->y = kPanelTop + 192;
  // One factor for both axes keeps the letters in proportion: a name 275 wide is scaled by 220 /
  // 275 = 0.8.
  if (const double w = pCountryLabel->contentWidth(); w > kNameWidth)
    pCountryLabel->xScale = pCountryLabel->yScale = kNameWidth / w;
}

void CountryReference::toFront() {
  // Each call puts its object in front of the ones before, so the name ends up foremost.
  for (const engine::DisplayObjectPtr& o : {pOriginBg, pReferenceBg, pFlag, engine::DisplayObjectPtr(pCountryLabel)})
    if (o) o->toFront();
}

std::vector<std::string> CountryReference::files(const XmlNode& item, const std::string& folder) {
  std::vector<std::string> files{folder + "countryoriginbg.png", folder + "flagbg.png"};
  if (const XmlNode* puzzles = item.child("puzzles"))
    for (const XmlNode* puzzle : puzzles->children("puzzle")) {
      // Any puzzle's country may be the selected one, so the flag of each is listed, though build
      // reads just one.
      files.push_back(kFlagFolder + puzzle->attr("id").value_or("") + ".png");
      files.push_back(folder + std::string(puzzle->text()));
    }
  return files;
}

CountryShape makeCountryShape(GameAbstract& game, const XmlNode& puzzle) {
  CountryShape shape;
  shape.group = engine::Group::create(game.pGameGroup.get());
  shape.group->anchorChildren = true;
  // The box and the picture are both centred on 0, 0, so the group turns about their common
  // centre.
  shape.group->setPivot({0, 0});
  auto hit = engine::RectShape::create(shape.group.get(), 200, 180);
  hit->alpha = 0;
  hit->hitTestable = true;
  const double w = numberAttr(puzzle, "width", 0), h = numberAttr(puzzle, "height", 0);
  // The limit 0.9 is the box's own 180 / 200. A 300 x 360 picture (1.2) is fitted by height, 180 /
  // 360 = 0.5, and becomes 150 x 180; a 400 x 200 one (0.5) is fitted by width, 0.5 again, and
  // becomes 200 x 100. Testing w first avoids a division by zero when the width is missing.
  if (w > 0 && h / w > 0.9) shape.fit = h > 180 ? 180 / h : 1;
  else shape.fit = w > 200 ? 200 / w : 1;
  auto picture = gamePicture(*shape.group, game.filePath(std::string(puzzle.text())), game.pBasePath, w, h, {0, 0});
  picture->xScale = picture->yScale = shape.fit;
  shape.group->rotation = numberAttr(puzzle, "rotation", 0);
  return shape;
}

}  // namespace pawlette
