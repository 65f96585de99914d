// The language chooser, the language reload and the loading transit scene on the shipped
// pack, over a plain screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/chooselanguage.h"
#include "core/libs/navigationbuttons/languagereload.h"
#include "core/libs/navigationbuttons/loading.h"
#include "core/sceneparams.h"
#include "tests/app/scenes/frontdoor.h"

using frontdoor::centre;
using frontdoor::FrontDoorTest;
using frontdoor::laterRun;
using pawlette::ChooseLanguageScene;

namespace {

// The chooser pointer is borrowed from the scene manager. It is renewed by show and must not be
// used once the overlay has been hidden.
struct ChooserTest : FrontDoorTest {
  ChooseLanguageScene* chooser = nullptr;

  void open(const std::string& language = "en") {
    start({.options = laterRun(language)});
    standIn("host");
    standIn("scenes.mainmenu");
    go("host");
    show();
  }
  void show() {
    engine::SceneOptions options;
    options.effect = engine::Effect::Fade;
    options.time = 300;
    rt->scenes().showOverlay(ChooseLanguageScene::kName, options);
    // 350 ms outlasts the 300 ms fade, so taps made afterwards meet a chooser that is fully shown.
    rt->advance(350);
    chooser = dynamic_cast<ChooseLanguageScene*>(rt->scenes().overlay());
    ASSERT_NE(chooser, nullptr);
  }
  engine::Group& button(const std::string& code) {
    for (const auto& b : chooser->pLanguageButtons)
      if (b->name == code) return *b;
    // A reference has to be returned even on failure, so an unknown code marks the test as failed
    // and hands back the first button. The list must not be empty.
    ADD_FAILURE() << "no button for " << code;
    return *chooser->pLanguageButtons.front();
  }
  void tapButton(const std::string& code) {
    const auto p = centre(button(code));
    rt->tap(p.x, p.y);
  }
  // Reads the file on disk rather than the config in memory, so the tests can tell a saved choice
  // from one merely set.
  std::string options() { return testing_support::readText(app->documents / "options.cfg"); }
};

// Gives the first text among the button's direct children, or null if it has none; callers that
// may meet a button without a label must check.
engine::Text* labelOf(engine::Group& button) {
  for (const auto& child : button.children())
    if (auto* text = dynamic_cast<engine::Text*>(child.get())) return text;
  return nullptr;
}

TEST_F(ChooserTest, EightLanguagesInSpotOrderCentredAsOneCluster) {
  open("de");
  const std::vector<std::string> names = {"English",  "Español",  "Español (Latino)", "Deutsch",
                                          "Français", "Italiano", "Português",        "Русский"};
  // Only distances from the first spot are compared, because centring moves the whole cluster.
  // Español, for example, must stand 469 - 153 = 316 to the right of English and 5 above it.
  const engine::Point spots[] = {{153, -51}, {469, -56}, {781, -45}, {459, 112},
                                 {117, 120}, {765, 121}, {309, 267}, {592, 264}};
  ASSERT_EQ(chooser->pLanguageButtons.size(), names.size());
  const auto first = centre(*chooser->pLanguageButtons[0]);
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    auto& b = *chooser->pLanguageButtons[i];
    auto* label = labelOf(b);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), names[i]);
    const auto at = centre(b);
    EXPECT_NEAR(at.x - first.x, spots[i].x - spots[0].x, 1e-6);
    EXPECT_NEAR(at.y - first.y, spots[i].y - spots[0].y, 1e-6);
  }
  // Russian in its own font, never swapped; the rest in the title font.
  EXPECT_EQ(labelOf(*chooser->pLanguageButtons[7])->options().font, "Neucha-Regular");
  EXPECT_DOUBLE_EQ(labelOf(*chooser->pLanguageButtons[7])->options().fontSize, 32);
  EXPECT_DOUBLE_EQ(labelOf(*chooser->pLanguageButtons[0])->options().fontSize, 28);
  const auto& content = rt->content();
  // The cluster is centred by its real bounds, 40 units below the middle of the content.
  const auto cluster = centre(*chooser->pButtons);
  EXPECT_NEAR(cluster.x, content.width / 2.0, 1e-6);
  EXPECT_NEAR(cluster.y, content.height / 2.0 + 40, 1e-6);
  // The title in the current language.
  bool titled = false;
  for (const auto& child : chooser->view().children())
    if (auto* text = dynamic_cast<engine::Text*>(child.get())) titled |= text->text() == "Sprache";
  EXPECT_TRUE(titled);
}

TEST_F(ChooserTest, FewerLanguagesTakeTheFirstSpotsStillCentred) {
  start({.options = laterRun("en")});
  standIn("host");
  go("host");
  // The list is cut after startup but before the chooser opens, since the buttons are made from it
  // at that point. The three spots left are not symmetrical, so this fails if the centring assumes
  // all eight.
  pawlette::gConfig->pAvailableLanguages = {"en", "es", "ru"};
  show();
  ASSERT_EQ(chooser->pLanguageButtons.size(), 3u);
  const auto cluster = centre(*chooser->pButtons);
  EXPECT_NEAR(cluster.x, rt->content().width / 2.0, 1e-6);
  EXPECT_NEAR(cluster.y, rt->content().height / 2.0 + 40, 1e-6);
}

TEST_F(ChooserTest, TheCurrentLanguageClosesItAndChangesNothing) {
  open("fr");
  const std::string before = options();
  // Equal text would also result from writing the same options again, so the file time is kept as
  // a second witness.
  const auto stamp = std::filesystem::last_write_time(app->documents / "options.cfg");
  tapButton("fr");
  EXPECT_EQ(rt->scenes().overlayName(), "") << "closed at once";
  // A reload reaches the main menu within 850 ms in the test below, so after 1000 ms a wrongly
  // started one would show.
  rt->advance(1000);
  EXPECT_EQ(options(), before);
  EXPECT_EQ(std::filesystem::last_write_time(app->documents / "options.cfg"), stamp) << "not even written again";
  EXPECT_EQ(rt->scenes().currentName(), "host");
}

TEST_F(ChooserTest, AnotherLanguageIsSavedAndTheReloadLeadsToTheMainMenuOutsideTheHistory) {
  open("en");
  // The map is filled beforehand; if it were empty from the start, the check that the reload
  // clears it would prove nothing.
  pawlette::gSoundInstructions["mainmenu"] = true;
  pawlette::gSoundInstructions["inventory"] = true;
  const auto history = pawlette::gBackButton->pHistory.size();
  tapButton("pt");
  EXPECT_DOUBLE_EQ(button("pt").xScale, 1.1);
  EXPECT_EQ(pawlette::gConfig->getLanguage(), "pt");
  EXPECT_EQ(pawlette::gConfig->getVoiceLanguage(), "pt");
  EXPECT_NE(options().find("<language>pt</language>"), std::string::npos) << "saved at once";
  // The popup stays for 200 ms after the tap: at 150 ms the host is still current, at 250 ms the
  // overlay is gone, and by 850 ms the reload has passed on to the main menu.
  rt->advance(150);
  EXPECT_EQ(rt->scenes().currentName(), "host") << "200 ms later";
  rt->advance(100);
  EXPECT_EQ(rt->scenes().overlayName(), "");
  rt->advance(600);
  EXPECT_EQ(rt->scenes().currentName(), "scenes.mainmenu");
  EXPECT_EQ(entered["scenes.mainmenu"], 1);
  EXPECT_TRUE(pawlette::gSoundInstructions.empty()) << "every instruction voice plays again";
  EXPECT_EQ(rt->scenes().find("host"), nullptr) << "the old screen is made anew when next shown";
  EXPECT_EQ(pawlette::gBackButton->pHistory.size(), history) << "neither change enters the history";
  EXPECT_FALSE(backButtonShown());
}

TEST_F(ChooserTest, TwoLanguagesTappedQuicklyStartOneReload) {
  open("en");
  tapButton("de");
  // The second tap falls inside the 200 ms wait of the first. It must neither change the saved
  // language nor start a second run, so the menu is entered once.
  rt->advance(100);
  tapButton("it");
  rt->advance(2000);
  EXPECT_EQ(pawlette::gConfig->getLanguage(), "de");
  EXPECT_EQ(entered["scenes.mainmenu"], 1);
}

TEST_F(ChooserTest, TheReloadGoesToTheChoosersOwnTarget) {
  start({.options = laterRun("en")});
  standIn("host");
  standIn("scenes.floor");
  go("host");
  pawlette::SceneParams params;
  // The scene named in the chooser's parameters replaces the main menu as the place where the
  // reload ends.
  params.scene = "scenes.floor";
  engine::SceneOptions options;
  options.params = params;
  rt->scenes().showOverlay(ChooseLanguageScene::kName, options);
  // No effect or time was given, so the overlay is there at once and can be fetched without
  // advancing the clock.
  chooser = dynamic_cast<ChooseLanguageScene*>(rt->scenes().overlay());
  ASSERT_NE(chooser, nullptr);
  tapButton("ru");
  rt->advance(1000);
  EXPECT_EQ(rt->scenes().currentName(), "scenes.floor");
}

TEST_F(ChooserTest, TheCloseButtonClosesItATenthOfASecondLaterUnlessItWentFirst) {
  open();
  auto closeAt = [&] {
    // The close button stands up and right of the popup's centre.
    const auto& c = rt->content();
    return engine::Point{c.width / 2.0 + 520, c.height / 2.0 - 230};
  };
  auto p = closeAt();
  rt->tap(p.x, p.y);
  // Checks at 60 ms and 120 ms bracket the 100 ms delay of the close button.
  rt->advance(60);
  EXPECT_EQ(rt->scenes().overlayName(), ChooseLanguageScene::kName);
  rt->advance(60);
  EXPECT_EQ(rt->scenes().overlayName(), "");
  // Hidden before its timer is due (the back key), a new chooser is not closed by it.
  show();
  p = closeAt();
  rt->tap(p.x, p.y);
  // The timer of the first chooser is still pending here. The second one has the same scene name,
  // so a timer that closed whatever overlay is up would take it down; show and the 300 ms after it
  // run well past the due time.
  rt->scenes().hideOverlay();
  show();
  rt->advance(300);
  EXPECT_EQ(rt->scenes().overlayName(), ChooseLanguageScene::kName);
}

TEST_F(ChooserTest, NothingBehindThePopupHearsATap) {
  open();
  int heard = 0;
  // A listener over the whole content of the scene below would count any tap the popup lets
  // through, both near the corner and in the middle.
  auto host = engine::RectShape::create(&rt->scenes().current()->view(), rt->content().width, rt->content().height);
  host->anchorX = host->anchorY = 0;
  host->addEventListener("tap", [&](const engine::Event&) { return ++heard, true; });
  rt->tap(20, 20);
  rt->tap(rt->content().width / 2.0, rt->content().height / 2.0);
  EXPECT_EQ(heard, 0);
}

struct LoadingTest : FrontDoorTest {
  // Stays empty until the target is created with parameters, so a lost set can be told from one
  // holding default values.
  std::optional<pawlette::SceneParams> received;
};

TEST_F(LoadingTest, OneFrameOfThePictureThenTheTargetWithTheWholeParameters) {
  start({.options = laterRun()});
  rt->scenes().registerScene("target", [this] {
    struct Target : engine::Scene {
      // The scene is built later by the scene manager, so it gets a pointer to the fixture's field
      // and copies the parameters there during create, while the event is still valid.
      std::optional<pawlette::SceneParams>* out;
      void create(const engine::SceneEvent& e) override {
        if (auto* p = e.param<pawlette::SceneParams>()) *out = *p;
      }
    };
    auto s = std::make_unique<Target>();
    s->out = &received;
    return s;
  });
  standIn("host");
  go("host");
  // With the history emptied, the single entry found at the end must come from this journey; the
  // loading scene itself leaves none.
  pawlette::gBackButton->pHistory.clear();
  pawlette::SceneParams params;
  params.scene = "target";
  params.floorId = 4;
  params.doorId = 2;
  pawlette::gotoScene(pawlette::LoadingScene::kName, params, 0);
  auto* loading = dynamic_cast<pawlette::LoadingScene*>(rt->scenes().current());
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->view().numChildren(), 1) << "the loading picture";
  EXPECT_FALSE(backButtonShown());
  EXPECT_EQ(rt->scenes().find("host"), nullptr) << "the screens before it are thrown away";
  // Time moves by single frames, because the change to the target hangs on drawn frames and not on
  // a longer timer.
  rt->advance(engine::Runtime::kFrameMs);
  rt->advance(engine::Runtime::kFrameMs);
  EXPECT_EQ(rt->scenes().currentName(), "target");
  ASSERT_TRUE(received);
  EXPECT_EQ(received->floorId, 4);
  EXPECT_EQ(received->doorId, 2);
  EXPECT_EQ(received->scene, "target");
  ASSERT_EQ(pawlette::gBackButton->pHistory.size(), 1u);
  EXPECT_EQ(pawlette::gBackButton->pHistory.front().scene, "target");
  // The test asked for a change of 0 ms, so the 200 ms recorded here belong to the loading scene's
  // own step to the target.
  EXPECT_DOUBLE_EQ(pawlette::gBackButton->pHistory.front().params.time, 200);
}

TEST_F(LoadingTest, WithoutATargetItStays) {
  start({.options = laterRun()});
  pawlette::gotoScene(pawlette::LoadingScene::kName, pawlette::SceneParams{}, 0);
  rt->advance(500);
  EXPECT_EQ(rt->scenes().currentName(), pawlette::LoadingScene::kName);
  // This goes round the app's wrapper, so the scene event carries no parameter object, unlike the
  // call above, whose parameters merely name no scene.
  rt->scenes().gotoScene(pawlette::LoadingScene::kName);  // no parameters at all
  rt->advance(500);
  EXPECT_EQ(rt->scenes().currentName(), pawlette::LoadingScene::kName);
}

}  // namespace
