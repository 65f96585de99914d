// Colour as reference on a small pack of its own: a house of four colourable rooms, a ground
// with no colour id and a roof whose id is above the palette, and a strip of eight areas for
// the series mode. Every paint is a tap on the screen; the clock is the virtual one.
#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"

#include <gtest/gtest.h>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/scenelayer.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/xmlparser.h"
#include "core/soundmanager.h"
#include "engine/display/text.h"
#include "engine/input/input.h"
#include "engine/particles/emitter.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::GameColourAsReference;
using Lines = std::vector<std::string>;

namespace {

namespace fs = std::filesystem;

// 300 x 300: rooms 1 to 4 along the top (ids 1 to 4), the ground (no id), the roof (id 9).
constexpr const char* kHouse = R"({"vectordrawing": 1, "width": 300, "height": 300, "areas": [
  {"colorId": 1, "polygons": [[0, 0, 75, 0, 75, 100, 0, 100]]},
  {"colorId": 2, "polygons": [[75, 0, 150, 0, 150, 100, 75, 100]]},
  {"colorId": 3, "polygons": [[150, 0, 225, 0, 225, 100, 150, 100]]},
  {"colorId": 4, "polygons": [[225, 0, 300, 0, 300, 100, 225, 100]]},
  {"polygons": [[0, 100, 300, 100, 300, 200, 0, 200]]},
  {"colorId": 9, "polygons": [[0, 200, 300, 200, 300, 300, 0, 300]]}]})";

// Eight upright bands, 37 units wide and 300 high, side by side: band 0 spans 0 to 37, band 7
// spans 259 to 296. Their id 12 lies above the four-colour palette, so the series test can tell
// that the solutions come from the series and not from the drawing.
std::string strip() {
  std::string areas;
  for (int i = 0; i < 8; ++i) {
    const std::string x0 = std::to_string(i * 37), x1 = std::to_string(i * 37 + 37);
    areas += std::string(i ? "," : "") + R"({"colorId": 12, "polygons": [[)" + x0 + ",0," + x1 + ",0," + x1 + ",300," +
             x0 + ",300]]}";
  }
  // The width must stay 8 x 37 = 296 if the number or width of the bands changes.
  return R"({"vectordrawing": 1, "width": 296, "height": 300, "areas": [)" + areas + "]}";
}

// Ids and button numbers count from 1, so id n is kPalette[n - 1]. Entries 2 and 3 are one white
// in two spellings, which the tests use to tell a match by id or text from a match by colour.
const char* kPalette[] = {"#e63946", "#ffffff", "#FFFFFF", "#2a9d8f"};

// Builds a name from the id, so the label can be checked without loading a country table: "house"
// gives "Land of house".
class Countries : public pawlette::CountryInfoManager {
 public:
  std::string getCountryName(const std::string& id) const override { return "Land of " + id; }
};

// A colouring page in a headless app over a temporary pack. Tests set the selected country first,
// then build this, call startGame and play with pick, tapArea and paint. The constructor replaces
// just the countries service, so a country selected beforehand is kept; the destructor clears it.
struct ColourApp {
  explicit ColourApp(const std::string& drawings = R"(<drawing id="house"/>)", const std::string& more = "<reference/>")
      : app(options()) {
    // The config and sound manager are globals that stand before the layer is built and are taken
    // down after it.
    pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    pawlette::gSoundManager = std::make_unique<pawlette::SoundManager>();
    pawlette::gSoundManager->init();
    pawlette::gSoundManager->preload("tap", "resource/common/sound/tap.mp3");
    pawlette::gBookServices.countries = std::make_shared<Countries>();
    std::string buttons;
    for (const char* c : kPalette) buttons += std::string("<button color=\"") + c + "\"/>";
    const std::string xml =
        R"(<layer id="page"><item type="game" gamemodule="paintandcolor.colourasreference" id="g" left="666" top="480">)"
        R"(<sound><file id="snap" iscommonresource="1">sound/tap.mp3</file><file id="gameok" iscommonresource="1">sound/ok.mp3</file>)"
        R"(<file id="gamecompleted" iscommonresource="1">sound/done.mp3</file><file id="wrong" iscommonresource="1">sound/no.mp3</file></sound>)"
        R"(<drawings path="drawings/" left="700" top="480" width="300" height="300">)" + drawings + "</drawings>"
        R"(<menu><menubg width="240" height="420">palette.png</menubg><basebutton width="90" height="90">ring.png</basebutton>)"
        R"(<basebuttonselected width="90" height="90">ringon.png</basebuttonselected><buttons>)" + buttons +
        "</buttons></menu>" + more + "</item></layer>";
    document = pawlette::newParser().ParseXmlText(xml);
    layer = std::make_unique<pawlette::SceneLayer>();
    app->scenesLayer().insert(layer->build(*document->child("layer"), "page", nullptr, "resource/books/colour/"));
    game = std::dynamic_pointer_cast<GameColourAsReference>(layer->getItemById("g"));
    // Both outcomes go into one list in the order they arrive, so a test can check which came and
    // that nothing else did.
    for (const char* name : {"gameKO", "gameCompleted"})
      game->pDisplayGroup->addEventListener(name, [this, name](const engine::Event&) {
        heard.push_back(name);
        return false;
      });
  }
  // The layer is destroyed while the sound manager and config still exist. One test has already
  // called destroy() by then, so a second call has to do no harm. Clearing the services keeps a
  // selected country from reaching the next test.
  ~ColourApp() {
    layer->destroy();
    layer.reset();
    pawlette::gSoundManager.reset();
    pawlette::gConfig.reset();
    pawlette::gBookServices = {};
  }
  // Runs inside the initialiser of app, before the constructor body and before the members
  // declared after app exist, so it may use resources but not document, layer, game or heard.
  engine::RuntimeOptions options() {
    const fs::path pic = testing_support::fixtures() / "layers/resource/common/pic.png";
    const fs::path tap = testing_support::fixtures() / "layers/resource/common/sound/tap.mp3";
    const fs::path root = resources.path();
    // One picture stands in for all the images, since the tests check fills, positions and sizes
    // rather than pixels.
    for (const char* f : {"books/colour/flagbg.png", "books/colour/palette.png", "books/colour/ring.png",
                          "books/colour/ringon.png", "books/colour/drawings/house.png", "books/colour/drawings/strip.png",
                          "common/flagthumbs/house.png", "common/flagthumbs/strip.png", "particles/dot.png"}) {
      // Several files share a folder, which create_directories accepts, while copy_file would fail
      // on a missing one.
      fs::create_directories((root / "resource" / f).parent_path());
      fs::copy_file(pic, root / "resource" / f);
    }
    fs::create_directories(root / "resource/common/sound");
    for (const char* f : {"tap.mp3", "ok.mp3", "done.mp3", "no.mp3"}) fs::copy_file(tap, root / "resource/common/sound" / f);
    // Relies on the particles folder that the loop above made for dot.png. The drawings written
    // below rely on their folder in the same way.
    fs::copy_file(testing_support::fixtures() / "particles/resource/particles/burst.json",
                  root / "resource/particles/stars.json");
    testing_support::writeText(root / "resource/books/colour/drawings/house.json", kHouse);
    testing_support::writeText(root / "resource/books/colour/drawings/strip.json", strip());
    engine::RuntimeOptions o;
    o.resources = root;
    return o;
  }
  // The middle of the bounds on the screen's content, the units that touches are given in. It lies
  // inside the shape for the rectangles used here.
  engine::Point centre(const engine::DisplayObject& o) const {
    const auto b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  // A finger on the palette button, pressed and lifted.
  void pick(int position) {
    // Position counts from 1, as the colour ids do: pick(2) touches pButtons[1]. Zero would wrap
    // round to a huge index.
    const auto at = centre(*game->pButtons[static_cast<size_t>(position) - 1].group);
    app->touch(engine::TouchPhase::Began, at.x, at.y);
    app->touch(engine::TouchPhase::Ended, at.x, at.y);
    app->advance(100);
  }
  // Area counts from 0, unlike a button's position, so paint(0, 1) puts the first colour on the
  // first room. The 100 ms that pass after the tap count towards the waits the tests measure.
  void tapArea(size_t area) {
    const auto at = centre(*game->pAreas[area].shape);
    app->tap(at.x, at.y);
    app->advance(100);
  }
  void paint(size_t area, int colour) {
    pick(colour);
    tapArea(area);
  }
  // Hands over the events heard so far and empties the list, so the next check sees just what came
  // since.
  Lines took() { return std::exchange(heard, {}); }
  // Counts the emitters that are direct children of the game group; the cast gives null for other
  // children, which adds 0.
  int stars() const {
    int n = 0;
    for (const auto& child : game->pGameGroup->children()) n += dynamic_cast<engine::Emitter*>(child.get()) != nullptr;
    return n;
  }

  // Must be declared before app: members are initialised in order of declaration, and options()
  // fills this folder while app is being made. It is also removed after app has gone.
  testing_support::TempDir resources;
  testing_support::HeadlessApp app;
  std::unique_ptr<pawlette::XmlNode> document;
  std::unique_ptr<pawlette::SceneLayer> layer;
  std::shared_ptr<GameColourAsReference> game;
  Lines heard;
};

TEST(ColourAsReference, ThePaletteAndTheReferenceShowThePalettesColours) {
  pawlette::gBookServices.selectedCountry = "house";
  ColourApp t;
  auto& g = *t.game;
  ASSERT_EQ(g.pButtons.size(), 4u);
  // Two columns 110 apart, rows 80 apart; button 1 chosen from the start.
  EXPECT_DOUBLE_EQ(g.pButtons[3].group->x - g.pButtons[0].group->x, 110);
  // Buttons fill row by row: button 4 is one column right and one row down from button 1, and
  // button 3 stands right below button 1.
  EXPECT_DOUBLE_EQ(g.pButtons[3].group->y - g.pButtons[0].group->y, 80);
  EXPECT_DOUBLE_EQ(g.pButtons[2].group->x, g.pButtons[0].group->x);
  EXPECT_TRUE(g.pButtons[0].pIsSelected && g.pButtons[0].pSelected->visible);
  EXPECT_EQ(g.pSelectedColor, "#e63946");
  auto stroke = [&](size_t i) { return static_cast<engine::Circle&>(*g.pButtons[i].pColorCircle).strokeWidth; };
  EXPECT_EQ(stroke(1), 3) << "white gets a grey ring";
  EXPECT_EQ(stroke(2), 0) << "the same white in capitals does not";
  EXPECT_EQ(stroke(0), 0);

  g.startGame(std::nullopt);
  ASSERT_TRUE(g.pReference);
  ASSERT_EQ(g.pAreas.size(), 6u);
  // The reference holds a copy of the drawing with its areas in the same order, so copy[i] can be
  // compared with room i + 1.
  const auto copy = pawlette::vectorimporter::areasOf(static_cast<engine::Group&>(*g.pReference->child(0)));
  ASSERT_EQ(copy.size(), 6u);
  const engine::Color white{1, 1, 1, 1};
  EXPECT_EQ(copy[0]->fill, pawlette::hex2rgb("#e63946"));
  EXPECT_EQ(copy[3]->fill, pawlette::hex2rgb("#2a9d8f"));
  EXPECT_EQ(copy[4]->fill, white) << "no colour id";
  EXPECT_EQ(copy[5]->fill, white) << "an id above the palette";
  EXPECT_DOUBLE_EQ(g.pReference->xScale, 0.25);
  // A quarter of the 300 unit drawing is 75 units on the screen.
  EXPECT_EQ(g.pReference->contentBounds().xMax - g.pReference->contentBounds().xMin, 300 * 0.25);
  EXPECT_NEAR(t.centre(*g.pReference).x, t.centre(*g.pFlag).x, 1e-6) << "on the flag's spot";
  EXPECT_EQ(static_cast<engine::Text&>(*g.pCountryName).text(), "Land of house");
}

TEST(ColourAsReference, RightPaintsGoOnWrongOnesWipeWhatIsNotRightAndAllRightCompletes) {
  pawlette::gBookServices.selectedCountry = "house";
  ColourApp t;
  auto& g = *t.game;
  g.startGame(std::nullopt);
  t.paint(0, 1);
  EXPECT_EQ(g.pAreas[0].pCurrentColorId, 1);
  EXPECT_EQ(g.pAreas[0].shape->fill, pawlette::hex2rgb("#e63946"));
  EXPECT_FALSE(g.pGameFinished) << "a right paint leaves input free at once";
  EXPECT_EQ(t.stars(), 1);
  EXPECT_EQ(g.pAreas[4].pCurrentColorId, GameColourAsReference::kUnpaintedColorId);

  t.paint(2, 2);  // white where the drawing wants the capital white (button 3)
  // pGameFinished serves as the input lock here, as it is also set while a wrong paint is judged
  // and the game goes on.
  EXPECT_TRUE(g.pGameFinished);
  t.tapArea(1);  // painted while the wrong paint is judged, but not judged itself
  // Colour 2 is still selected and is the right one for this room, yet the wipe below takes it,
  // because the room was unpainted when the wrong paint was judged.
  EXPECT_EQ(g.pAreas[1].pCurrentColorId, 2);
  EXPECT_TRUE(g.pGameFinished);
  EXPECT_EQ(t.stars(), 1);
  // The two taps have used 100 ms each, so 300 more make the 500.
  t.app->advance(300);  // 500 ms after the wrong paint
  EXPECT_EQ(t.took(), (Lines{"gameKO"}));
  // Every area that was not right at the judgement is wiped, the one painted since too.
  for (size_t i : {1, 2, 3}) {
    EXPECT_EQ(g.pAreas[i].shape->fill, (engine::Color{1, 1, 1, 1})) << i;
    EXPECT_EQ(g.pAreas[i].pCurrentColorId, std::nullopt) << i;
  }
  EXPECT_EQ(g.pAreas[0].pCurrentColorId, 1) << "the right one stays";
  EXPECT_TRUE(g.pGameFinished);
  // 320 ms goes just past the 300 ms that the lock outlasts the wipe.
  t.app->advance(320);
  EXPECT_FALSE(g.pGameFinished) << "input is free 300 ms after the wipe";

  t.paint(1, 2);
  t.paint(2, 3);
  t.paint(3, 4);
  EXPECT_EQ(t.took(), Lines{}) << "the ground and the roof count as right left alone";
  EXPECT_TRUE(g.pGameFinished);
  // With the 100 ms after the last tap this makes 2450, still short of 2500; the next step reaches
  // 2550.
  t.app->advance(2350);
  EXPECT_EQ(t.took(), Lines{});
  t.app->advance(100);
  EXPECT_EQ(t.took(), (Lines{"gameCompleted"})) << "2500 ms after the last paint";
}

TEST(ColourAsReference, ASeriesIsPrePaintedCarriedOnAndWon) {
  pawlette::gBookServices.selectedCountry = "strip";
  // The country picks the second drawing, and the empty last argument leaves the reference out.
  ColourApp t(R"(<drawing id="house"/><drawing id="strip" serielength="3"/>)", "");
  auto& g = *t.game;
  g.startGame(std::nullopt);
  ASSERT_EQ(g.pAreas.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    // The first three solutions repeat along the strip: area index 7 must match index 7 % 3 = 1.
    const int entry = g.pAreas[i % 3].pSolutionColorId;
    EXPECT_EQ(g.pAreas[i].pSolutionColorId, entry) << "area " << i + 1;
    // The first three areas are the given pattern and take no taps; the other five are the child's
    // to paint.
    EXPECT_EQ(g.pAreas[i].shape->hasListener("tap"), i >= 3) << "area " << i + 1;
  }
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g.pAreas[i].pCurrentColorId, g.pAreas[i].pSolutionColorId);
    // Indexing the palette by the solution needs ids from 1 to 4, so the 12 in the drawing must
    // have been replaced.
    EXPECT_EQ(g.pAreas[i].shape->fill, pawlette::hex2rgb(kPalette[g.pAreas[i].pSolutionColorId - 1]));
  }
  for (size_t i = 3; i < 8; ++i) t.paint(i, g.pAreas[i].pSolutionColorId);
  t.app->advance(2500);
  EXPECT_EQ(t.took(), (Lines{"gameCompleted"}));
}

TEST(ColourAsReference, TouchesThatChangeNothing) {
  pawlette::gBookServices.selectedCountry = "house";
  ColourApp t;
  auto& g = *t.game;
  g.startGame(std::nullopt);
  t.pick(1);  // the selected button
  EXPECT_DOUBLE_EQ(g.pButtons[0].group->xScale, 1) << "not even squashed";
  g.checkResult();  // the check button has no area to judge
  EXPECT_FALSE(g.pGameFinished);
  t.paint(1, 3);  // wrong: input locked while it is judged
  // This pick and the next end 200 and 300 ms after the wrong paint, before the wipe at 500.
  t.pick(2);
  EXPECT_EQ(g.pSelectedColorId, 3) << "no colour is chosen while input is locked";
  t.pick(4);
  EXPECT_EQ(g.pSelectedColorId, 3);
  // Brings the time since the wrong paint to 1300 ms, past the wipe at 500 and the unlocking at
  // 800.
  t.app->advance(1000);
  t.pick(2);
  EXPECT_EQ(g.pSelectedColorId, 2);
  EXPECT_TRUE(g.pButtons[1].pSelected->visible && !g.pButtons[2].pSelected->visible);
}

TEST(ColourAsReference, TheGamesWaitsEndWithItAndAStartOver) {
  pawlette::gBookServices.selectedCountry = "house";
  ColourApp t;
  auto& g = *t.game;
  g.startGame(std::nullopt);
  t.paint(0, 2);  // wrong, wiped 500 ms later
  // Starts over 100 ms after the wrong paint, with 400 ms of its wait still to run.
  g.startGame(std::nullopt);
  t.app->advance(1000);
  EXPECT_EQ(t.took(), Lines{}) << "the wipe of the game before never comes";
  for (int i = 0; i < 4; ++i) t.paint(static_cast<size_t>(i), i + 1);
  // Comes 100 ms after the fourth paint, so 2400 ms of the wait for completion are left; the 3000
  // below run well past it.
  t.layer->destroy();  // the page goes before "gameCompleted" does
  t.app->advance(3000);
  EXPECT_EQ(t.took(), Lines{});
}

TEST(ColourAsReference, DrawingsByCountryAndIdsThatCannotNameFiles) {
  struct Case {
    // No value means that no country is selected.
    std::optional<std::string> country;
    const char* drawings;
    size_t areas;
    // Null means that the game must log nothing under its own tag.
    const char* logged;
  };
  // Six areas mean the house, eight the strip and none that nothing was loaded. In the first case
  // the match is listed second, so it is found by id; "nowhere" matches nothing and gets the first
  // drawing listed.
  const Case cases[] = {
      {"house", R"(<drawing id="strip"/><drawing id="house"/>)", 6, nullptr},
      {"nowhere", R"(<drawing id="strip"/><drawing id="house"/>)", 8, "No drawing for the country nowhere"},
      {std::nullopt, R"(<drawing id="house"/>)", 6, "No drawing for the country (none)"},
      {"../house", R"(<drawing id="../house"/>)", 0, "is not a plain name"},
  };
  for (const auto& c : cases) {
    // Set again in each round, because the destructor of the last ColourApp cleared it.
    pawlette::gBookServices.selectedCountry = c.country;
    // Made before the app, so that it also catches what is logged while the page is built.
    engine::log::Capture log;
    ColourApp t(c.drawings);
    t.game->startGame(std::nullopt);
    EXPECT_EQ(t.game->pAreas.size(), c.areas) << c.drawings;
    if (c.logged) EXPECT_TRUE(log.contains(c.logged)) << c.drawings;
    else EXPECT_FALSE(log.contains("[COLOUR AS REFERENCE]")) << log.lines().front();
  }
}

}  // namespace
