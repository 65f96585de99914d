/*
 * Runs a tap game on a world map, using two invisible zones of the full game area laid one over
 * the other. The upper zone is cut to the continent's shape by a mask and reports a right tap; the
 * lower one catches the rest and reports a wrong tap. Each iteration rebuilds zones, map and shape
 * for the selected country, and both zones lead to one handler, where a finished flag lets a
 * single tap through at a time.
 */
#include "core/booksystem/sceneitems/games/sortandclassify/touchthecontinent.h"

#include "core/libs/instructions/tapinstructions.h"
#include "core/libs/particledesigner.h"
#include "core/libs/xmlparser.h"
#include "core/soundmanager.h"
#include "engine/display/mask.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr const char* kMapFolder = "touchcontinent/";

// Used both for the list of files and for loading the mask, so the two agree on the name: "africa"
// gives "touchcontinent/africamask.png".
std::string maskFile(const std::string& continent) { return std::string(kMapFolder) + continent + "mask.png"; }

}  // namespace

// The match is exact, so "Europe" finds nothing. The result points into a static table, which lets
// the game and its tap listeners hold it across iterations.
const GameTouchTheContinent::Continent* GameTouchTheContinent::findContinent(const std::string& name) {
  for (const auto& c : kContinents)
    if (name == c.name) return &c;
  return nullptr;
}

std::vector<std::string> GameTouchTheContinent::files(const XmlNode& item, const std::string& folder) {
  std::vector<std::string> files = CountryReference::files(item, folder);
  files.push_back(folder + kMapFolder + "background.png");
  for (const auto& c : kContinents) files.push_back(folder + maskFile(c.name));
  return files;
}

engine::DisplayObjectPtr GameTouchTheContinent::build(const std::string& id, const XmlNode& element,
                                                      const std::string& resourcePath, engine::BaseDir basePath,
                                                      const SceneItemPtr& parentItem) {
  auto group = beforeBuild(id, element, resourcePath, basePath, parentItem);
  pReference.build(*this);
  return group;
}

void GameTouchTheContinent::clearIteration() {
  // The loop goes over the addresses of the members, so the reset empties the members themselves
  // and not copies. The shape is handled apart because its pointer has another type.
  for (engine::DisplayObjectPtr* o : {&pWrongZone, &pRightZone, &pMap}) {
    if (*o) (*o)->removeSelf();
    o->reset();
  }
  if (pShape) pShape->removeSelf();
  pShape.reset();
}

void GameTouchTheContinent::nextIteration() {
  beforeNextIteration();
  pGameFinished = false;
  clearIteration();
  const XmlNode* puzzle = getCountryXML();
  if (!puzzle) return;
  const std::string name = puzzle->attr("continent").value_or("");
  pContinent = findContinent(name);
  if (!pContinent) engine::log::write("[TOUCH THE CONTINENT] - Unknown continent \"" + name + "\" at item " + pId);

  const engine::Point centre{pWidth / 2, pHeight / 2};
  std::weak_ptr<SceneItem> self = weak_from_this();
  auto zone = [&](bool right) {
    auto rect = engine::RectShape::create(pGameGroup.get(), pWidth, pHeight);
    rect->x = centre.x;
    rect->y = centre.y;
    rect->alpha = 0;
    // With alpha 0 the zone can't be seen, so it has to be marked explicitly as able to receive
    // taps.
    rect->hitTestable = true;
    // The wrong zone carries no continent, which keeps the handler from speaking a name after a
    // wrong tap.
    const Continent* continent = right ? pContinent : nullptr;
    rect->addEventListener("tap", [self, right, continent](const engine::Event& e) {
      if (auto game = std::static_pointer_cast<GameTouchTheContinent>(self.lock())) game->onTapContinent(e, right, continent);
      return true;
    });
    return rect;
  };
  // The wrong zone must be created first so that the right one lies above it; in the other order
  // it would cover the right zone and take its taps.
  pWrongZone = zone(false);
  if (pContinent) {
    pRightZone = zone(true);
    const std::string mask = filePath(maskFile(pContinent->name));
    if (auto path = engine::rt().files().pathFor(mask, pBasePath)) pRightZone->mask = engine::Mask::load(*path);
    // Without a mask the right zone would be a full rectangle and accept a tap anywhere as
    // correct, so it is removed. The wrong zone then remains alone, as it does for an unknown
    // continent.
    if (!pRightZone->mask) {
      engine::log::write("[TOUCH THE CONTINENT] - Missing mask " + mask + " at item " + pId);
      pRightZone->removeSelf();
      pRightZone.reset();
    }
  }
  pMap = gamePicture(*pGameGroup, filePath(std::string(kMapFolder) + "background.png"), pBasePath, pWidth, pHeight,
                     centre);
  pReference.toFront();
  createPuzzlePieces(*puzzle);

  if (!pInstructions && pContinent) {
    TapInstructions::Options options;
    options.x = pContinent->hintX;
    options.y = pContinent->hintY;
    options.parent = pGameGroup.get();
    auto hint = std::make_shared<TapInstructions>(options);
    hint->startAnimation();
    setInstructions(hint);
  }
}

void GameTouchTheContinent::createPuzzlePieces(const XmlNode& puzzle) {
  CountryShape shape = makeCountryShape(*this, puzzle);
  pShape = shape.group;
  const engine::Point place = pReference.shapePlace();
  pShape->x = place.x;
  pShape->y = place.y;
}

void GameTouchTheContinent::onTapContinent(const engine::Event& event, bool right, const Continent* continent) {
  if (pGameFinished) return;
  // Set before the answer is judged, so a second tap during the wait is ignored. A wrong answer
  // clears it again through the callback; after a right one it stays set until the next iteration.
  pGameFinished = true;
  if (continent && gSoundManager) gSoundManager->directPlayVoiceOff(std::string(continent->name) + ".mp3");
  if (!right) {
    std::weak_ptr<SceneItem> self = weak_from_this();
    badAnswer([self] {
      if (auto game = std::static_pointer_cast<GameTouchTheContinent>(self.lock())) game->pGameFinished = false;
    }, kRetryDelayMs);
    return;
  }
  auto stars = ParticleDesigner::newEmitter("resource/particles/stars.json");
  pGameGroup->insert(stars);
  // The event gives screen content coordinates, while the stars are a child of the game group, so
  // the point is converted to the group's own space.
  const engine::Point at = pGameGroup->contentToLocal({event.number("x"), event.number("y")});
  stars->x = at.x;
  stars->y = at.y;
  playSound("completed");
  after(kCompletedDelayMs, [this] {
    if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameCompleted"));
  });
}

void GameTouchTheContinent::destroy() {
  clearIteration();
  afterDestroy();
}

}  // namespace pawlette
