/*
 * Runs a colouring game in which a child paints the areas of a drawing to match a small coloured
 * copy shown beside it. build() makes the parts that last, the palette and the reference panel,
 * and nextIteration() replaces the drawing, its copy and the list of areas. Colours are compared
 * as palette positions counted from 1, with kUnpaintedColorId for an area that has no paint. A tap
 * on an area paints it and leads to checkResult(), which either ends the game, wipes the wrong
 * areas after a wait or lets play go on. pGameFinished is raised during those waits and stops new
 * checks and new palette presses.
 */
#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"

#include <cmath>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/libs/particledesigner.h"
#include "core/libs/xmlparser.h"
#include "core/pressfeel.h"
#include "core/soundmanager.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

constexpr const char* kFlagFolder = "resource/common/flagthumbs/";
constexpr const char* kFont = "BubbleboddyNeue-Bold";
constexpr double kPanelWidth = 252, kPanelHeight = 221, kPanelTop = 180;
constexpr double kFlagWidth = 139, kFlagHeight = 97;
constexpr double kFlagDx = -8, kFlagDy = -22;
constexpr double kNameSize = 48, kNameWidth = 220, kNameDy = 192;
constexpr double kPaletteY = 480;
const engine::Color kWhite{1, 1, 1, 1};

void logLine(const std::string& line) { engine::log::write("[COLOUR AS REFERENCE] - " + line); }

// Where palette button i (from 1) stands in the palette: two columns, rows 80 apart.
engine::Point buttonSpot(int i) { return {-180.0 + ((i - 1) % 2) * 110.0, -200.0 + std::floor((i - 1) / 2) * 80.0}; }

}  // namespace

// Lists the pictures and data the item may load, without testing that they exist. The names must
// be put together here as the build methods do it, or the list and the loading drift apart.
std::vector<std::string> GameColourAsReference::files(const XmlNode& item, const std::string& folder) {
  std::vector<std::string> out{folder + "flagbg.png"};
  if (const XmlNode* menu = item.child("menu"))
    for (const char* picture : {"menubg", "basebutton", "basebuttonselected"})
      if (const XmlNode* e = menu->child(picture)) out.push_back(folder + trimmedText(*e));
  if (const XmlNode* drawings = item.child("drawings"))
    for (const XmlNode* drawing : drawings->children("drawing")) {
      const std::string id = drawing->attr("id").value_or("");
      // The id becomes part of file names; drawingToPlay() refuses the same ids, so no file is
      // listed for a drawing that can't be played.
      if (!isPlainName(id)) continue;
      // The parts are joined with nothing between them, so the path attribute has to bring its own
      // closing slash.
      const std::string stem = folder + drawings->attr("path").value_or("") + id;
      out.insert(out.end(), {stem + ".json", stem + ".png", kFlagFolder + id + ".png"});
    }
  return out;
}

// The palette comes before selectColor(1), which needs the buttons. pDrawings holds plain pointers
// into the element, so the XML must live as long as the game uses them.
engine::DisplayObjectPtr GameColourAsReference::build(const std::string& id, const XmlNode& element,
                                                      const std::string& resourcePath, engine::BaseDir basePath,
                                                      const SceneItemPtr& parentItem) {
  auto group = beforeBuild(id, element, resourcePath, basePath, parentItem);
  if (const XmlNode* drawings = element.child("drawings")) pDrawings = drawings->children("drawing");
  if (const XmlNode* menu = element.child("menu")) buildPalette(*menu);
  buildReferencePanel();
  if (!pButtons.empty()) selectColor(1);
  return group;
}

// Never returns null for a missing file, which is why callers set positions and anchors on the
// result without a test.
engine::DisplayObjectPtr GameColourAsReference::picture(engine::Group* parent, const std::string& file, double width,
                                                        double height) {
  const auto path = engine::rt().files().pathFor(file, pBasePath);
  auto texture = path ? engine::Texture::load(*path) : nullptr;
  if (!texture) {
    logLine("Missing picture " + file + " at item " + pId);
    // An unseen box of the same size keeps the layout and the taps as designed.
    auto box = engine::RectShape::create(parent, width, height);
    box->visible = false;
    return box;
  }
  return engine::Image::fromTexture(parent, std::move(texture), width, height);
}

// Builds the buttons in the order of the XML. That order gives their ids, and the colour ids in
// the drawings' data refer to it, so reordering the buttons changes which colour is right.
void GameColourAsReference::buildPalette(const XmlNode& menu) {
  pPalette = engine::Group::create(pGameGroup.get());
  if (const XmlNode* bg = menu.child("menubg")) {
    auto card = picture(pPalette.get(), filePath(trimmedText(*bg)), numberAttr(*bg, "width", 0),
                        numberAttr(*bg, "height", 0));
    card->anchorX = 1;  // its right edge on the palette's origin
  }
  const XmlNode* plain = menu.child("basebutton");
  const XmlNode* chosen = menu.child("basebuttonselected");
  const XmlNode* buttons = menu.child("buttons");
  const auto list = buttons ? buttons->children("button") : std::vector<const XmlNode*>{};
  for (size_t i = 0; i < list.size(); ++i) {
    PaletteButton b;
    b.pId = static_cast<int>(i) + 1;
    b.pColor = list[i]->attr("color").value_or("");
    // A bad colour text is only logged; the button is still made, so the ids of the buttons after
    // it don't shift.
    if (!vectorimporter::isColourText(b.pColor))
      logLine("Palette button " + std::to_string(b.pId) + " has no colour like \"#a1b2c3\" at item " + pId);
    b.group = engine::Group::create(pPalette.get());
    b.group->anchorChildren = true;
    auto disc = engine::Circle::create(b.group.get(), kDiscRadius);
    disc->fill = hex2rgb(b.pColor);
    // A white disc would vanish on a white palette; the same white in capitals is left as it is.
    if (b.pColor == "#ffffff") {
      disc->strokeWidth = 3;
      disc->stroke = {0.8f, 0.8f, 0.8f, 1};
    }
    b.pColorCircle = disc;
    // Without an element the ring is a rectangle of size 0, so pSelected and pUnSelected are never
    // null and selectColor() can switch both without asking.
    auto ring = [&](const XmlNode* e) {
      return e ? picture(b.group.get(), filePath(trimmedText(*e)), numberAttr(*e, "width", 0), numberAttr(*e, "height", 0))
               : engine::RectShape::create(b.group.get(), 0, 0);
    };
    b.pUnSelected = ring(plain);
    b.pUnSelected->alpha = 0;  // never seen: the plain ring only keeps the button's size
    b.pSelected = ring(chosen);
    b.pSelected->visible = false;
    // Button 1 stands at (-180, -200), button 2 at (-70, -200) and button 3 at (-180, -120). The x
    // values are negative because the palette's origin is its right edge.
    const engine::Point at = buttonSpot(b.pId);
    b.group->x = at.x;
    b.group->y = at.y;
    std::weak_ptr<SceneItem> self = weak_from_this();
    // The listener keeps the position, not a pointer to the button: b is moved into pButtons
    // below, and the vector may move its elements again as it grows.
    const int position = b.pId;
    b.group->addEventListener("touch", [self, position](const engine::Event& e) {
      auto game = std::static_pointer_cast<GameColourAsReference>(self.lock());
      return game ? game->onSelectColor(e, position) : true;
    });
    pButtons.push_back(std::move(b));
  }
  pPalette->y = kPaletteY;
  fromDeviceRight(*pPalette, 0);
}

void GameColourAsReference::buildReferencePanel() {
  auto panel = picture(pGameGroup.get(), filePath("flagbg.png"), kPanelWidth, kPanelHeight);
  // Anchored at its top left corner, so panel->x is the left edge that centreX and flagSpot() add
  // half the width to.
  panel->anchorX = panel->anchorY = 0;
  fromDeviceLeft(*panel, 0);
  panel->y = kPanelTop;
  pReferenceBg = panel;
  const double centreX = panel->x + kPanelWidth / 2;
  const auto& country = gBookServices.selectedCountry;
  if (country && gBookServices.countries) {
    engine::TextOptions options{.text = gBookServices.countries->getCountryName(*country), .font = kFont,
                                .fontSize = kNameSize, .color = hex2rgb("#3b2142")};
    auto name = engine::Text::create(pGameGroup.get(), options);
    name->x = centreX;
    name->y = kPanelTop + kNameDy;
    // A name that is too wide shrinks in both directions and keeps its proportions: 275 wide gets
    // a scale of 220 / 275 = 0.8. Shorter names keep their size.
    if (const double w = name->contentWidth(); w > kNameWidth) name->xScale = name->yScale = kNameWidth / w;
    pCountryName = name;
  }
  if (country && isPlainName(*country)) {
    // Made during build(), so the small reference that nextIteration() adds later to the same
    // group and the same spot lies over it.
    pFlag = picture(pGameGroup.get(), kFlagFolder + *country + ".png", kFlagWidth, kFlagHeight);
    const engine::Point spot = flagSpot();
    pFlag->x = spot.x;
    pFlag->y = spot.y;
  }
}

// The centre shared by the flag and the small reference. With the panel's left edge at 0 it is (0
// + 126 - 8, 180 + 110.5 - 22), which is (118, 268.5).
engine::Point GameColourAsReference::flagSpot() const {
  const double x = pReferenceBg ? pReferenceBg->x : 0;
  return {x + kPanelWidth / 2 + kFlagDx, kPanelTop + kPanelHeight / 2 + kFlagDy};
}

const XmlNode* GameColourAsReference::getCountryXML(const std::string& countryId) const {
  for (const XmlNode* drawing : pDrawings)
    if (drawing->attr("id") == countryId) return drawing;
  return nullptr;
}

// Picks the drawing of the selected country, or the first in the list when there is none for it,
// so a country without a drawing still gets a game. Null means that nothing can be drawn in this
// round.
const XmlNode* GameColourAsReference::drawingToPlay() const {
  const auto& country = gBookServices.selectedCountry;
  const XmlNode* drawing = country ? getCountryXML(*country) : nullptr;
  if (!drawing) {
    if (pDrawings.empty()) {
      logLine("No drawing at item " + pId);
      return nullptr;
    }
    logLine("No drawing for the country " + country.value_or("(none)") + " at item " + pId + ", playing the first");
    drawing = pDrawings.front();
  }
  const std::string id = drawing->attr("id").value_or("");
  // Checked after the fallback, so the first drawing has to pass too. buildReference() and
  // buildDrawing() use the id in file names without testing it again.
  if (!isPlainName(id)) {
    logLine("The drawing id \"" + id + "\" at item " + pId + " is not a plain name; nothing is drawn");
    return nullptr;
  }
  return drawing;
}

// Clears the last round before building the new one. The base class step runs first, because a
// pending wait holds positions in pAreas that mean nothing once the list is refilled. The palette,
// the panel and the chosen colour carry over.
void GameColourAsReference::nextIteration() {
  beforeNextIteration();
  if (pVectorBg) pVectorBg->removeSelf();
  if (pVectorBgRef) pVectorBgRef->removeSelf();
  if (pReference) pReference->removeSelf();
  pVectorBg.reset();
  pVectorBgRef.reset();
  pReference.reset();
  pAreas.clear();

  const XmlNode* drawings = pItemXML ? pItemXML->child("drawings") : nullptr;
  const XmlNode* drawing = drawings ? drawingToPlay() : nullptr;
  if (drawing) {
    if (pItemXML->child("reference")) buildReference(*drawings, *drawing);
    // Must come before prepareAreas(), which takes its shapes from the pVectorBg made here.
    buildDrawing(*drawings, *drawing);
    prepareAreas(*drawing);
  }
  pGameFinished = false;
}

// Colour ids start at 1, so the index is one less. In a palette of 6, the ids 0 and 7 both give
// white.
engine::Color GameColourAsReference::colourOf(int colorId) const {
  if (colorId < 1 || colorId > static_cast<int>(pButtons.size())) return kWhite;
  return hex2rgb(pButtons[static_cast<size_t>(colorId) - 1].pColor);
}

// Puts a coloured copy and its outline in one group, using the same offsets and scale as
// buildDrawing(), so the two fit each other; only then is the whole group shrunk and moved to the
// flag's spot.
void GameColourAsReference::buildReference(const XmlNode& drawings, const XmlNode& drawing) {
  const std::string folder = filePath(drawings.attr("path").value_or(""));
  const std::string id = *drawing.attr("id");
  pReference = engine::Group::create(pGameGroup.get());
  // Centred on its content, so the small copy sits on the flag's spot whatever the place of
  // the drawing on the game area.
  pReference->anchorChildren = true;
  const double left = numberAttr(drawings, "left", 0), top = numberAttr(drawings, "top", 0);
  auto copy = vectorimporter::create({.file = folder + id + ".json", .base = pBasePath, .parent = pReference.get(),
                                      .x = left + numberAttr(drawing, "xoffset", 0),
                                      .y = top + numberAttr(drawing, "yoffset", 0)});
  if (copy) {
    copy->xScale = copy->yScale = numberAttr(drawing, "scalefactor", 1);
    // Ids above the palette have no colour to show: such areas stay white.
    for (const auto& area : vectorimporter::areasOf(*copy)) {
      // An area without a colour id keeps the fill it came with; one with an id outside the
      // palette is turned white by colourOf().
      if (area->colorId) area->fill = colourOf(*area->colorId);
      area->alpha = 1;
    }
  }
  // Added after the copy so the lines lie over the colours.
  auto outline = picture(pReference.get(), folder + id + ".png", numberAttr(drawings, "width", 0),
                         numberAttr(drawings, "height", 0));
  outline->x = left;
  outline->y = top;
  pReference->xScale = pReference->yScale = kReferenceScale;
  const engine::Point spot = flagSpot();
  pReference->x = spot.x;
  pReference->y = spot.y;
}

void GameColourAsReference::buildDrawing(const XmlNode& drawings, const XmlNode& drawing) {
  const std::string folder = filePath(drawings.attr("path").value_or(""));
  const std::string id = *drawing.attr("id");
  const double left = numberAttr(drawings, "left", 0), top = numberAttr(drawings, "top", 0);
  // May be null when the data can't be loaded. The outline is still shown then, and prepareAreas()
  // returns without making an area.
  pVectorBg = vectorimporter::create({.file = folder + id + ".json", .base = pBasePath, .parent = pGameGroup.get(),
                                      .x = left + numberAttr(drawing, "xoffset", 0),
                                      .y = top + numberAttr(drawing, "yoffset", 0)});
  if (pVectorBg) pVectorBg->xScale = pVectorBg->yScale = numberAttr(drawing, "scalefactor", 1);
  pVectorBgRef = picture(pGameGroup.get(), folder + id + ".png", numberAttr(drawings, "width", 0),
                         numberAttr(drawings, "height", 0));
  pVectorBgRef->x = left;
  pVectorBgRef->y = top;
}

// Gives each area its right answer and, unless it is painted in advance, a tap listener. In series
// mode the answers come from the series, not from the drawing's data: with a series of 2, 5, 1,
// areas 0 to 2 are painted so, area 3 expects 2 and area 4 expects 5.
void GameColourAsReference::prepareAreas(const XmlNode& drawing) {
  if (!pVectorBg) return;
  // Series mode: serielength colours drawn at random from the palette, repeats allowed.
  std::vector<int> series;
  if (const auto length = numberAttr(drawing, "serielength"); length && *length >= 1) {
    if (pButtons.empty()) logLine("A series needs a palette at item " + pId);
    else
      for (int k = 0; k < static_cast<int>(*length) && k < 1000; ++k)
        series.push_back(engine::rt().random().range(1, static_cast<int>(pButtons.size())));
  }
  const int palette = static_cast<int>(pButtons.size());
  std::weak_ptr<SceneItem> self = weak_from_this();
  const auto shapes = vectorimporter::areasOf(*pVectorBg);
  pAreas.reserve(shapes.size());
  for (size_t i = 0; i < shapes.size(); ++i) {
    Area area{shapes[i]};
    // An id the palette cannot paint (none, or above it) is right when left alone.
    const auto id = shapes[i]->colorId;
    // checkResult() gives unpainted areas this same id, so the two compare equal; painting such an
    // area makes it wrong.
    area.pSolutionColorId = id && *id >= 1 && *id <= palette ? *id : kUnpaintedColorId;
    area.shape->alpha = 1;
    area.shape->hitTestable = true;
    if (!series.empty()) {
      const int entry = series[i % series.size()];
      area.pSolutionColorId = entry;
      if (i < series.size()) {
        // Pre-painted with its entry, and so already right: it takes no taps.
        area.shape->fill = colourOf(entry);
        area.pCurrentColorId = entry;
        pAreas.push_back(std::move(area));
        continue;
      }
    }
    // The index is taken before the push, so it is this area's place in pAreas. The listener tests
    // it against the size, since the list may have been emptied by the time a tap arrives.
    const size_t index = pAreas.size();
    area.shape->addEventListener("tap", [self, index](const engine::Event&) {
      auto game = std::static_pointer_cast<GameColourAsReference>(self.lock());
      if (game && index < game->pAreas.size()) game->paintVectorialBackgroundArea(game->pAreas[index]);
      return true;
    });
    pAreas.push_back(std::move(area));
  }
}

// A press takes the focus and squashes the button; the colour changes only on release. It takes
// the touch in all cases, so nothing under the palette reacts to it.
bool GameColourAsReference::onSelectColor(const engine::Event& event, int position) {
  if (position < 1 || position > static_cast<int>(pButtons.size())) return true;
  PaletteButton& button = pButtons[static_cast<size_t>(position) - 1];
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  auto& rt = engine::rt();
  if (phase == "began") {
    // A press refused here takes no focus, so its release fails the focus test below and does
    // nothing either.
    if (pGameFinished || position == pSelectedColorId) return true;
    rt.input().setFocus(button.group, touchId);
    colourFocused_ = true;
    // The spring-back from an earlier release may still be running and would work against the
    // squash.
    rt.tweens().cancel(button.group.get());
    // The release need not be over the button: the test asks who holds this finger's focus, not
    // where the finger is. A cancelled touch selects the colour too, so the button doesn't stay
    // squashed.
    pressfeel::squash(*button.group);
  } else if ((phase == "ended" || phase == "cancelled") && colourFocused_ &&
             rt.input().focus(touchId) == button.group) {
    colourFocused_ = false;
    if (gSoundManager) gSoundManager->playFX("tap");
    rt.input().setFocus(nullptr, touchId);
    rt.tweens().to(button.group, pressfeel::springBack(1000));
    selectColor(position);
  }
  return true;
}

// Switches all buttons off before one goes on, so there is a single chosen button at most. A
// position outside the palette changes nothing and the earlier choice stays.
void GameColourAsReference::selectColor(int position) {
  if (position < 1 || position > static_cast<int>(pButtons.size())) return;
  for (auto& b : pButtons) {
    b.pUnSelected->visible = true;
    b.pSelected->visible = false;
    b.pIsSelected = false;
  }
  PaletteButton& chosen = pButtons[static_cast<size_t>(position) - 1];
  chosen.pUnSelected->visible = false;
  chosen.pSelected->visible = true;
  chosen.pIsSelected = true;
  // Both forms are kept: the text gives the fill when painting, the position is what gets compared
  // with the answer. Two buttons of the same colour therefore count as different answers.
  pSelectedColor = chosen.pColor;
  pSelectedColorId = position;
}

void GameColourAsReference::paintVectorialBackgroundArea(Area& area) {
  if (pSelectedColorId == 0) return;  // no palette: nothing to paint with
  area.shape->fill = hex2rgb(pSelectedColor);
  // Must be set before checkResult(), which judges this area by its id and not by its fill.
  area.pCurrentColorId = pSelectedColorId;
  area.shape->alpha = 1;
  playSound("snap");
  checkResult(&area);
}

// Compares all areas and then decides by the tapped one. If the tap was right but another area is
// still unpainted, wrong holds that area, tappedWrong is false and play goes on. If the tap was
// wrong, the unpainted ones are listed with it and wiped too, which leaves them as they were.
void GameColourAsReference::checkResult(Area* tapped) {
  if (!tapped || pGameFinished) return;
  // Raised first, so that taps during the waits below start no second check. When the game is
  // complete it stays up until nextIteration().
  pGameFinished = true;
  std::vector<size_t> wrong;
  bool tappedWrong = false;
  for (size_t i = 0; i < pAreas.size(); ++i) {
    Area& area = pAreas[i];
    if (!area.pCurrentColorId) area.pCurrentColorId = kUnpaintedColorId;
    if (*area.pCurrentColorId != area.pSolutionColorId) {
      wrong.push_back(i);
      tappedWrong = tappedWrong || &area == tapped;
    }
  }
  // The tapped shape's origin goes through screen coordinates into the game group, because the
  // stars are placed in that group and not in the drawing.
  const engine::Point at = pGameGroup->contentToLocal(tapped->shape->localToContent({0, 0}));
  auto stars = [&] {
    auto emitter = ParticleDesigner::newEmitter("resource/particles/stars.json");
    pGameGroup->insert(emitter);
    emitter->x = at.x;
    emitter->y = at.y;
  };
  if (wrong.empty()) {
    playSound("gamecompleted");
    stars();
    after(kCompletedDelayMs, [this] {
      if (pDisplayGroup) pDisplayGroup->dispatchEvent(engine::Event("gameCompleted"));
    });
  } else if (tappedWrong) {
    // By position: the wait is cancelled with the game's timers before the areas are rebuilt.
    after(kWrongWipeDelayMs, [this, wrong] {
      std::vector<Area*> areas;
      for (size_t i : wrong)
        if (i < pAreas.size()) areas.push_back(&pAreas[i]);
      finalAnimation(areas);
    });
  } else {
    stars();
    pGameFinished = false;
    playSound("gameok");
  }
}

void GameColourAsReference::finalAnimation(const std::vector<Area*>& wrong) {
  pGameFinished = false;
  for (Area* area : wrong) {
    area->shape->fill = kWhite;
    // With no colour id the next check counts the area as unpainted again, so one that should have
    // been left alone is right once more.
    area->pCurrentColorId.reset();
  }
  badAnswer([this] { pGameFinished = false; }, kWrongFreeDelayMs);
}

// Drops the areas and buttons before the base class clean-up. A listener that still fires finds
// the lists empty, and its position fails the range test.
void GameColourAsReference::destroy() {
  pAreas.clear();
  pButtons.clear();
  afterDestroy();
}

}  // namespace pawlette
