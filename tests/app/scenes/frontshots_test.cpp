// Offscreen frames of the screens from the splash to the tutorial on three device shapes,
// with a few pixels checked on each. With PAWLETTE_KEEP_SHOTS set to a folder, every frame
// is kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/libs/navigationbuttons/chooselanguage.h"
#include "engine/render/texture.h"
#include "scenes/licensesplash.h"
#include "scenes/qbmsplash.h"
#include "scenes/screenlayer.h"
#include "scenes/tutorial.h"
#include "scenes/endapp.h"
#include "tests/app/scenes/frontdoor.h"

using frontdoor::centre;
using frontdoor::FrontDoorTest;
using frontdoor::laterRun;

namespace {

// A device size with the label that goes into the picture file names and, once its dots are
// replaced, into the test names.
struct Shape {
  engine::ScreenSize screen;
  const char* name;
};
const Shape kShapes[] = {{{1024, 768}, "4x3"}, {{1334, 750}, "16x9"}, {{1125, 2436}, "19.5x9"}};

// Order matters: begin() starts the app and records the shape, shoot() fills frame, and only then
// can at() read pixels.
struct FrontShots : FrontDoorTest, ::testing::WithParamInterface<Shape> {
  // Null until the first shoot(), and replaced by each later one, so at() reads the latest picture
  // and not the live screen.
  std::shared_ptr<engine::Texture> frame;
  std::string shape;

  // By default the app finds saved options, as on a later run. An empty string writes no options
  // file, which makes it a first run.
  void begin(const Shape& s, const std::string& options = laterRun()) {
    shape = s.name;
    start({.screen = s.screen, .options = options, .video = engine::Video::Offscreen});
    ASSERT_NE(rt->renderer(), nullptr);
  }
  // The frame goes out as a PNG and is loaded back, so the colour checks read the same picture
  // that may be kept. The shape in the file name stops the three runs from overwriting each other.
  void shoot(const std::string& what) {
    const auto file = app->documents / (what + "-" + shape + ".png");
    ASSERT_TRUE(rt->capture(file));
    frame = engine::Texture::load(file);
    ASSERT_TRUE(frame);
    // The folder must already exist: copy_file does not create it and throws when it cannot write.
    if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // Content coordinates serve directly as frame pixels, with the fraction cut off: x 14.9 reads
  // column 14.
  SDL_Color at(engine::Point p) const { return frame->pixel(int(p.x), int(p.y)); }
  // Each channel must differ by strictly less than slack; alpha is ignored. With the default 40, a
  // wanted red of 0xff accepts 216 to 255.
  static bool near(SDL_Color c, int r, int g, int b, int slack = 40) {
    return std::abs(c.r - r) < slack && std::abs(c.g - g) < slack && std::abs(c.b - b) < slack;
  }
};

TEST_P(FrontShots, SplashTitleOptionsAndChooser) {
  {
    const Shape& s = GetParam();
    begin(s);
    go(pawlette::QbmSplashScene::kName);
    rt->advance(2000);
    shoot("splash");
    const auto& c = rt->content();
    auto* splash = current<pawlette::QbmSplashScene>();
    ASSERT_TRUE(splash);
    auto mascot = pawlette::layerItem(splash->pSceneLayer.get(), "dragon2");
    ASSERT_TRUE(mascot);
    // The cheering mascot's cream belly, between two of its stripes.
    const auto belly = centre(*mascot);
    EXPECT_TRUE(near(at({belly.x, belly.y + 84}), 0xff, 0xe0, 0xa8)) << "the mascot's belly";

    // Nothing here asks for the title: the splash has to move on to it by itself within this time.
    rt->advance(1600 + 4000);  // the title, its characters and logo
    auto* title = current<pawlette::LicenseSplashScene>();
    ASSERT_TRUE(title && title->pLogo);
    shoot("title");
    EXPECT_DOUBLE_EQ(title->pLogo->alpha, 1);
    const auto logo = title->pLogo->contentBounds();
    EXPECT_GE(logo.yMin, 0) << "the logo stands inside the screen";
    EXPECT_TRUE(near(at({(logo.xMin + logo.xMax) / 2, logo.yMin + 22}), 0xff, 0xf4, 0xe0)) << "the logo's cream";

    const auto button = centre(*title->pOptionsMenu->pMainButton);
    rt->tap(button.x, button.y);
    rt->advance(600);
    shoot("options");
    auto& language = *title->pOptionsMenu->pButtons.at(0);
    const auto entry = language.contentBounds();
    // The extra half unit on top of the 10 absorbs rounding in the bounds.
    EXPECT_LE(entry.xMax, c.width - pawlette::gWideScreenCorrection + 10.5) << "under the edge by 10 at most";
    EXPECT_TRUE(near(at({entry.xMin + 16, (entry.yMin + entry.yMax) / 2}), 0xff, 0xf4, 0xe0)) << "the entry's cream";

    const auto lang = centre(language);
    rt->tap(lang.x, lang.y);
    rt->advance(500);
    // The chooser opens as an overlay above the title, so it is looked up through overlay() and
    // not current().
    ASSERT_EQ(rt->scenes().overlayName(), pawlette::ChooseLanguageScene::kName);
    shoot("chooser");
    auto* chooser = dynamic_cast<pawlette::ChooseLanguageScene*>(rt->scenes().overlay());
    for (const auto& b : chooser->pLanguageButtons) {
      const auto box = b->contentBounds();
      EXPECT_TRUE(near(at({box.xMin + 14, (box.yMin + box.yMax) / 2}), 0x00, 0xc8, 0x89)) << b->name << " button";
    }
  }
}

TEST_P(FrontShots, TheGateOverTheTitle) {
  begin(GetParam());
  go(pawlette::LicenseSplashScene::kName);
  rt->advance(4000);
  auto* title = current<pawlette::LicenseSplashScene>();
  ASSERT_TRUE(title && title->pGate);
  title->onPrivacyPolicy();  // the OEM build hides its link; the gate itself is the same
  title->pGate->onTapButton(4);
  title->pGate->onTapButton(2);
  rt->advance(400);
  shoot("gate");
  const auto& c = rt->content();
  EXPECT_LT(at({10, c.height / 2.0}).r, 90) << "the shade darkens the title behind";
  auto panel = pawlette::layerItem(title->pGate->pSceneLayer.get(), "panel");
  ASSERT_TRUE(panel);
  const auto box = panel->contentBounds();
  EXPECT_GE(box.yMin, 0);
  EXPECT_LE(box.yMax, c.height);
  EXPECT_TRUE(near(at({box.xMin + 60, (box.yMin + box.yMax) / 2}), 0xff, 0xf4, 0xe0)) << "the panel's cream";
}

TEST_P(FrontShots, TheTutorialAndTheEndOfTheStory) {
  begin(GetParam(), "");
  // Must follow begin(), which sets rt and registers the app's own scenes; this registration then
  // takes the menu's place.
  standIn("scenes.mainmenu");
  go(pawlette::TutorialScene::kName);
  auto* tutorial = current<pawlette::TutorialScene>();
  ASSERT_TRUE(tutorial && tutorial->pSceneLayer);
  rt->advance(500);
  shoot("tutorial");
  // Every thing of the room lies inside the screen, clear of the side bars.
  const auto& c = rt->content();
  for (int i = 1; i <= 9; ++i) {
    auto object = pawlette::layerItem(tutorial->pSceneLayer.get(), "object" + std::to_string(i));
    ASSERT_TRUE(object);
    const auto box = object->contentBounds();
    EXPECT_GE(box.xMin, pawlette::gWideScreenCorrection) << i;
    EXPECT_LE(box.xMax, c.width - pawlette::gWideScreenCorrection) << i;
    EXPECT_GE(box.yMin, 0) << i;
    EXPECT_LE(box.yMax, c.height) << i;
  }
  // Stepping frame by frame stops as soon as step 5 is reached, and the limit of 900 frames keeps
  // a stalled tutorial from hanging the test.
  for (int frames = 0; tutorial->pStep < 5 && frames < 900; ++frames) rt->frame();
  rt->advance(400);
  shoot("tutorial-pellick");
  auto pellick = pawlette::layerItem(tutorial->pSceneLayer.get(), "pellick");
  const auto box = pellick->contentBounds();
  EXPECT_LE(box.yMax, c.height);
  // The point lies 62% of the way down the figure: a box starting at y 100 and 200 high is read at
  // y 224.
  EXPECT_TRUE(near(at({(box.xMin + box.xMax) / 2, box.yMin + box.height() * 0.62}), 0xff, 0xdc, 0xcc))
      << "Pellick's pale belly";

  go(pawlette::EndAppScene::kName);
  rt->advance(600);
  // No colours are checked here; the shot only has to be captured and load again.
  shoot("endapp");
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrontShots, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "19.5x9" becomes "screen19_5x9".
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == '.') ch = '_';
                           return "screen" + name;
                         });

}  // namespace
