// The parental gate on the shipped pack, in the title screen's layer and on its own, typed on
// through its pad on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/booksystem/sceneitems/sceneitemsimpletext.h"
#include "core/factories/sharedsound.h"
#include "engine/audio/audio.h"
#include "engine/system/device.h"
#include "engine/system/log.h"
#include "scenes/licensesplash.h"
#include "scenes/parentalgate.h"
#include "scenes/screenlayer.h"
#include "tests/app/scenes/frontdoor.h"

using frontdoor::centre;
using frontdoor::FrontDoorTest;
using frontdoor::laterRun;
using pawlette::LicenseSplashScene;
using pawlette::ParentalGate;

namespace {

struct GateTest : FrontDoorTest {
  engine::GroupPtr host;
  std::unique_ptr<ParentalGate> gate;
  int passed = 0;

  // The gate in a group placed like a scene layer's, as the title screen holds it.
  void open(engine::ScreenSize screen = {1334, 750}) {
    // open runs once per row in some tests, so the count must start from zero each time.
    passed = 0;
    start({.screen = screen, .options = laterRun()});
    standIn("host");
    go("host");
    host = engine::Group::create(&rt->scenes().current()->view());
    const auto& c = rt->content();
    // Centres a 1332 by 960 layer in the visible area. A visible height of 750 gives y = (750 -
    // 960) / 2 = -105, so 105 units are cut off at the top and as many at the bottom.
    host->x = (c.visibleWidth - 1332) / 2;
    host->y = (c.visibleHeight - 960) / 2;
    gate = ParentalGate::create(*host);
    ASSERT_TRUE(gate);
    gate->show([this] { ++passed; });
  }
  void TearDown() override {
    // The gate goes before the base fixture takes the app down. Tests that loop call TearDown
    // themselves and gtest calls it once more at the end, so it has to bear a second run;
    // resetting an empty pointer does nothing.
    gate.reset();
    FrontDoorTest::TearDown();
  }
  // A missing item gives "(none)" and not an empty string, so a check for cleared digits cannot
  // pass just because the item is absent.
  std::string shown(const std::string& id) {
    auto text = gate->pSceneLayer->getItemAs<pawlette::SceneItemSimpleText>(id);
    return text ? text->getText() : "(none)";
  }
  // The wait sets the gap before the next press. The default of 350 ms is long enough for the same
  // digit to count again, and a shorter one lets a test press twice quickly.
  void press(const std::string& id, double waitMs = 350) {
    auto item = pawlette::layerItem(gate->pSceneLayer.get(), id);
    ASSERT_TRUE(item) << id;
    const auto p = centre(*item);
    rt->tap(p.x, p.y);
    if (waitMs > 0) rt->advance(waitMs);
  }
  void type(const std::string& digits) {
    for (char d : digits) press(std::string("button") + d);
  }
  bool playing(const std::string& file) {
    // Compares sound handles over the channels, which are numbered from 1 to kChannels inclusive.
    // A channel must also be playing, since holding the sound is not enough.
    const auto sound = pawlette::SharedSound::get(file)->handle();
    for (int channel = 1; channel <= engine::Audio::kChannels; ++channel)
      if (rt->audio().isPlaying(channel) && rt->audio().soundOn(channel) == sound) return true;
    return false;
  }
};

TEST_F(GateTest, AsksAProductOfTwoNumbersFromThreeToNine) {
  open();
  // The numbers are drawn afresh by each reset, so one draw would say little about the range. They
  // are read from the screen, and stoi throws on "(none)", so a missing operand fails the test
  // too.
  for (int round = 0; round < 40; ++round) {
    gate->reset();
    const int a = std::stoi(shown("operatora")), b = std::stoi(shown("operatorb"));
    EXPECT_GE(a, 3);
    EXPECT_LE(a, 9);
    EXPECT_GE(b, 3);
    EXPECT_LE(b, 9);
    EXPECT_EQ(gate->pSolution, a * b);
    EXPECT_EQ(shown("result"), "");
    EXPECT_TRUE(gate->pActive);
  }
}

TEST_F(GateTest, TypedAnswersPassOnlyWhenTheirNumberIsTheProduct) {
  struct Row {
    int solution;
    std::string typed;
    bool passes;
  };
  // The answer is compared as a number, so "09" is 9 and "081" is 81. The failing rows try swapped
  // digits, a digit too many, no digits at all, and 7 as the mere beginning of 72.
  const Row rows[] = {{9, "9", true},    {9, "09", true},   {81, "081", true}, {81, "81", true},
                      {81, "18", false}, {9, "90", false},  {9, "", false},    {72, "7", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.solution) + " typed \"" + row.typed + "\"");
    open();
    // Overrides the drawn product, so the expected answer is known whatever numbers are on the
    // screen.
    gate->pSolution = row.solution;
    type(row.typed);
    EXPECT_EQ(shown("result"), row.typed);
    press("checkbutton");
    EXPECT_EQ(passed, row.passes ? 1 : 0);
    EXPECT_EQ(gate->pDisplayGroup->visible, !row.passes);
    EXPECT_EQ(gate->pActive, !row.passes) << "a wrong answer asks again";
    if (!row.passes) {
      EXPECT_EQ(shown("result"), "") << "a new question clears the digits";
      EXPECT_TRUE(playing("resource/common/sound/gamewrong.mp3"));
    }
    // The next row's open starts the app again, so this one has to be taken down first.
    TearDown();
  }
}

TEST_F(GateTest, AFourthDigitIsRefusedWithTheSnap) {
  open();
  type("123");
  // Silence after three digits shows that the snap heard below belongs to the fourth.
  EXPECT_FALSE(playing("resource/common/sound/gamesnap.mp3"));
  press("button4");
  EXPECT_EQ(shown("result"), "123");
  EXPECT_TRUE(playing("resource/common/sound/gamesnap.mp3"));
}

TEST_F(GateTest, TheSameDigitTwiceQuicklyTypesOnceTwoDigitsTypeInReleaseOrder) {
  open();
  // The second 5 comes 150 ms after the first and is dropped. The 7 comes only 100 ms after the 2
  // but is another digit, so it counts: 5, 2, 7.
  press("button5", 150);
  press("button5", 350);
  EXPECT_EQ(shown("result"), "5");
  press("button2", 100);
  press("button7", 350);
  EXPECT_EQ(shown("result"), "527");
}

TEST_F(GateTest, ResetDrawsAgainAndCloseRunsNothing) {
  open();
  type("12");
  const int before = gate->pSolution;
  bool changed = false;
  // A new pair can have the same product, as 3 x 8 and 4 x 6 both give 24, so one reset may seem
  // to change nothing. Up to ten tries make a false failure unlikely.
  for (int i = 0; i < 10 && !changed; ++i) {
    press("resetbutton");
    EXPECT_EQ(shown("result"), "");
    changed = gate->pSolution != before;
  }
  EXPECT_TRUE(changed) << "a new pair of numbers";
  // The right answer stands typed when the gate is closed, so a count of zero shows that closing
  // does not check it.
  type(std::to_string(gate->pSolution));
  press("closebutton");
  EXPECT_FALSE(gate->pDisplayGroup->visible);
  EXPECT_FALSE(gate->pActive);
  EXPECT_EQ(passed, 0);
}

TEST_F(GateTest, ThePopupStandsOnTheScreensCentreWhateverItsShape) {
  for (engine::ScreenSize screen : {engine::ScreenSize{1024, 768}, engine::ScreenSize{1125, 2436}}) {
    open(screen);
    auto panel = pawlette::layerItem(gate->pSceneLayer.get(), "panel");
    ASSERT_TRUE(panel);
    const auto at = centre(*panel);
    EXPECT_NEAR(at.x, rt->content().width / 2.0, 1);
    EXPECT_NEAR(at.y, rt->content().height / 2.0, 1);
    TearDown();
  }
}

TEST_F(GateTest, WithoutItsFileThereIsNoGate) {
  testing_support::TempDir empty;
  // The resource folder exists but is empty, so it is the gate's own layer file that is not found.
  std::filesystem::create_directories(empty / "resource");
  start({.resources = empty.path()});
  auto parent = engine::Group::create(&rt->stage());
  engine::log::Capture log;
  EXPECT_FALSE(ParentalGate::create(*parent));
  EXPECT_TRUE(log.contains("[Login Scene] - Error: Login XML file doesn't exist"));
}

struct GateOnTitleTest : FrontDoorTest {
  LicenseSplashScene* title = nullptr;
  std::vector<std::string> opened;
  void open(const std::string& platform) {
    start({.options = laterRun()});
    standIn("scenes.mainmenu");
    // Set before the title is entered, because the title decides on the privacy link by the
    // platform.
    pawlette::gConfig->pPlatform = platform;
    // Records the address in place of opening a browser. The comma expression returns true, which
    // reports the page as opened.
    engine::system::setUrlOpener([this](const std::string& url) { return opened.push_back(url), true; });
    go(LicenseSplashScene::kName);
    title = current<LicenseSplashScene>();
    ASSERT_TRUE(title && title->pGate);
  }
  void TearDown() override {
    // The opener captures this fixture, so it must be taken out before the fixture is destroyed.
    engine::system::setUrlOpener({});
    FrontDoorTest::TearDown();
  }
};

TEST_F(GateOnTitleTest, ThePrivacyLinkStopsTheAutoAdvanceAndTheGateBlocksTheScreenBehind) {
  open("android");
  auto link = pawlette::layerItem(title->pSceneLayer.get(), "privacypolicy");
  ASSERT_TRUE(link && link->visible) << "shown off the OEM platform";
  const auto p = centre(*link);
  rt->tap(p.x, p.y);
  rt->advance(400);
  ASSERT_TRUE(title->pGate->pActive);
  // Taps on the screen behind and on the options button reach nothing.
  rt->tap(30, 400);
  ASSERT_EQ(rt->scenes().currentName(), LicenseSplashScene::kName) << "the tap stayed on the gate";
  const auto menu = centre(*title->pOptionsMenu->pMainButton);
  rt->tap(menu.x, menu.y);
  EXPECT_TRUE(title->pOptionsMenu->pIsFolded);
  rt->advance(12000);
  EXPECT_EQ(entered["scenes.mainmenu"], 0) << "no tap got through, and the 11 s timer is gone";
  // The right answer opens the page, or says there is no site to open.
  engine::log::Capture log;
  // The pad is skipped here and its handlers are called directly: 1 then 2 reads as 12. Two
  // different digits are needed, as a quick repeat of one would be dropped.
  title->pGate->pSolution = 12;
  title->pGate->onTapButton(1);
  title->pGate->onTapButton(2);
  title->pGate->checkResult();
  EXPECT_FALSE(title->pGate->pActive);
  // The address can be empty, so both outcomes are covered: a log line without a site, or exactly
  // one opened page with it.
  if (LicenseSplashScene::privacyPolicyAddress().empty())
    EXPECT_TRUE(log.contains("No web site is set for the privacy page"));
  else
    EXPECT_EQ(opened, std::vector<std::string>{LicenseSplashScene::privacyPolicyAddress()});
  // Closed, the title is left by a tap.
  rt->tap(30, 400);
  rt->advance(500);
  EXPECT_EQ(entered["scenes.mainmenu"], 1);
}

TEST_F(GateOnTitleTest, ThePageIsThePrivacyPathOfTheMakersSite) {
  EXPECT_EQ(LicenseSplashScene::privacyPolicyAddress("https://example.org"), "https://example.org/privacy-policy");
  // A slash at the end of the site is not doubled. An empty site gives an empty address and not a
  // bare path, which is how the test above tells that there is no site.
  EXPECT_EQ(LicenseSplashScene::privacyPolicyAddress("https://example.org/"), "https://example.org/privacy-policy");
  EXPECT_EQ(LicenseSplashScene::privacyPolicyAddress(""), "");
}

TEST_F(GateOnTitleTest, OnOemTheGateIsMadeButNeverShown) {
  open("OEM");
  EXPECT_FALSE(pawlette::layerItem(title->pSceneLayer.get(), "privacypolicy")->visible);
  // Just past the 11 s timer. Nothing was tapped, so the title leaves by itself.
  rt->advance(11100);
  EXPECT_FALSE(title->pGate && title->pGate->pActive);
  EXPECT_EQ(entered["scenes.mainmenu"], 1);
}

}  // namespace
