// The single-banner popup on the shipped pack: the picture in place, one callback, the
// self-close and its cancel, a missing layer, and the parental gate in front of the link.
#include "core/libs/crossselling/singlebannerpopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/device.h"
#include "scenes/screenlayer.h"
#include "tests/app/core/ads/promotionfixture.h"

namespace {

namespace fs = std::filesystem;
using pawlette::BannerPopupParams;
using pawlette::SingleBannerPopupScene;

// These are PNG bytes, stored below under a .jpg name; the popup is expected to show them all the
// same.
std::string picture() {
  return testing_support::readText(fs::path(PAWLETTE_SOURCE_DATA_DIR) / "resource/common/closebutton.png");
}

// Taken from the bounds rather than from x and y, which mark the object's anchor and need not be
// its middle.
engine::Point centre(const engine::DisplayObject& object) {
  const auto b = object.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Starts the app with an empty host scene and records what the popup does to the outside: the
// phases passed to its callback go to heard, the addresses it asks the system to open go to
// opened.
struct BannerPopupTest : ::testing::Test {
  std::unique_ptr<testing_support::HeadlessApp> app;
  engine::Runtime* rt = nullptr;
  std::vector<std::string> heard;
  std::vector<std::string> opened;

  // Kept apart from SetUp so that a test can tear down and start again on another resource pack.
  void start(fs::path resources = {}, engine::ScreenSize screen = {1334, 750}) {
    engine::RuntimeOptions o;
    o.screen = screen;
    o.resources = std::move(resources);
    app = promotion_test::startThisBuild(o);
    rt = app->runtime.get();
    rt->scenes().registerScene("host", [] { return std::make_unique<engine::Scene>(); });
    pawlette::gotoScene("host", pawlette::SceneParams{}, 0);
    // Records the address in place of opening it, and reports success. The function holds a
    // pointer to this fixture, so TearDown has to take it out again.
    engine::system::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    testing_support::writeText(rt->files().root(engine::BaseDir::Temporary) / "bannergood.jpg", picture());
  }
  void SetUp() override { start(); }
  // The opener goes first because it refers to the fixture, and appShutdown() runs while the
  // runtime still exists; app.reset() then destroys that, leaving rt dangling until the next
  // start().
  void TearDown() override {
    engine::system::setUrlOpener({});
    pawlette::appShutdown();
    app.reset();
  }

  // Without a url the popup is told there is no picture; with one it looks for that file in the
  // temporary folder, where only bannergood.jpg is prepared by start(). The frame at the end lets
  // the overlay come up before popup() is asked for it.
  void open(std::optional<std::string> url, std::string link = "https://play.example/app") {
    BannerPopupParams params{.id = "bannergood", .url = std::move(url), .link = std::move(link),
                             .callback = [this](const pawlette::AdEvent& e) { heard.push_back(e.phase); }};
    engine::SceneOptions options;
    options.params = params;
    rt->scenes().showOverlay(SingleBannerPopupScene::kName, std::move(options));
    rt->frame();
  }
  SingleBannerPopupScene* popup() { return dynamic_cast<SingleBannerPopupScene*>(rt->scenes().overlay()); }
  bool isOpen() { return popup() != nullptr; }
  // The point is worked out before the tap, as the tap may move or remove the object. The wait
  // gives the press time to take effect, and counts towards any self-close that is running.
  void press(engine::DisplayObject& object, double waitMs = 400) {
    const auto p = centre(object);
    rt->tap(p.x, p.y);
    rt->advance(waitMs);
  }
  void pressItem(pawlette::SceneLayer* layer, const std::string& id) {
    auto item = pawlette::layerItem(layer, id);
    ASSERT_TRUE(item) << id;
    press(*item);
  }
};

TEST_F(BannerPopupTest, TheBannerSitsBetweenThePanelAndTheButtonAndStaysUntilClosed) {
  open("bannergood.jpg");
  ASSERT_TRUE(isOpen());
  auto* p = popup();
  ASSERT_TRUE(p->pBanner);
  EXPECT_EQ(p->pBanner->x, 660);
  EXPECT_EQ(p->pBanner->y, 480);
  EXPECT_EQ(p->pBanner->width, 952);
  EXPECT_EQ(p->pBanner->height, 598);
  EXPECT_TRUE(p->pBanner->mask);
  // A higher index in the group is drawn further in front, so the banner covers the panel but
  // never the close button.
  const auto& layerGroup = *p->pSceneLayer->getDisplayGroup();
  const int background = layerGroup.indexOf(pawlette::layerItem(p->pSceneLayer.get(), "background").get());
  const int banner = layerGroup.indexOf(p->pBanner.get());
  const int close = layerGroup.indexOf(pawlette::layerItem(p->pSceneLayer.get(), "closebutton").get());
  EXPECT_LT(background, banner);
  EXPECT_LT(banner, close);

  // Far longer than the half second after which an empty popup closes, so a popup with a picture
  // must have no such timer.
  rt->advance(3000);
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(heard.empty());
  pressItem(p->pSceneLayer.get(), "closebutton");
  rt->frame();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(heard, std::vector<std::string>{"playbackEnded"});
}

TEST_F(BannerPopupTest, APopupWithNothingToShowClosesHalfASecondAfterItShows) {
  testing_support::writeText(rt->files().root(engine::BaseDir::Temporary) / "broken.jpg", "not a picture");
  struct Case {
    const char* what;
    std::optional<std::string> url;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"no picture given: reported at once", std::nullopt, {"playbackEnded"}},
      {"a picture file that is missing", std::string("bannermissing.jpg"), {}},
      {"a picture file that does not decode", std::string("broken.jpg"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    heard.clear();
    open(c.url);
    ASSERT_TRUE(isOpen());
    // Only the case without a url reports its end, and does so on opening. The check is repeated
    // after the close to show that closing adds nothing in any case.
    EXPECT_EQ(heard, c.heard);
    // Looks at 400 ms and again at 600 ms, either side of the 500 ms self-close.
    rt->advance(400);
    EXPECT_TRUE(isOpen());
    rt->advance(200);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(heard, c.heard);
  }
  // The file that would not decode has been deleted from the temporary folder.
  EXPECT_FALSE(fs::exists(rt->files().root(engine::BaseDir::Temporary) / "broken.jpg"));
}

TEST_F(BannerPopupTest, ThePopupReportsItsEndOnlyOnce) {
  open(std::nullopt);
  // The end was already reported on opening, so neither the button nor the time of the self-close,
  // passed by the further 500 ms, may report it again.
  pressItem(popup()->pSceneLayer.get(), "closebutton");
  rt->advance(500);
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(heard, std::vector<std::string>{"playbackEnded"});
}

TEST_F(BannerPopupTest, HidingItCancelsItsSelfClose) {
  open(std::nullopt);
  // The first popup is hidden about 100 ms into its 500 ms wait. The second is then watched for
  // 2000 ms, well past the moment the first would have closed itself.
  rt->advance(100);
  rt->scenes().hideOverlay(engine::Effect::None, 0);
  rt->frame();
  open("bannergood.jpg");
  rt->advance(2000);
  EXPECT_TRUE(isOpen()) << "the first popup's self-close closed the second";
}

TEST_F(BannerPopupTest, APopupWhoseLayerCannotBeBuiltClosesAtOnce) {
  // SetUp has already started the app on the usual pack, so that one is shut down before starting
  // on a copy that lacks the popup's layer file.
  TearDown();
  testing_support::TempDir pack;
  testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(),
                                   {"resource/marketingpopups/marketingpopup.xml"});
  start(pack.path());
  open("bannergood.jpg");
  ASSERT_TRUE(isOpen());
  // The overlay itself still comes up, only without a layer, so code that reaches into pSceneLayer
  // has to allow for null.
  EXPECT_FALSE(popup()->pSceneLayer);
  rt->advance(600);
  EXPECT_FALSE(isOpen());
}

TEST_F(BannerPopupTest, TheLinkOpensOnlyPastTheParentalGate) {
  struct Case {
    const char* what;
    std::string link;
    bool rightAnswer;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"a right answer opens the store page", "https://play.example/app", true, {"https://play.example/app"}},
      {"a wrong answer opens nothing", "https://play.example/app", false, {}},
      {"a plain http link never opens", "http://play.example/app", true, {}},
      {"nor anything else", "javascript:alert(1)", true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    opened.clear();
    open("bannergood.jpg", c.link);
    auto* p = popup();
    ASSERT_TRUE(p && p->pBanner && p->pLinkGate && p->pLinkGate->pGate);
    // Tapping the banner only brings up the gate; nothing may open until the answer has been
    // checked.
    press(*p->pBanner);
    auto& gate = *p->pLinkGate->pGate;
    ASSERT_TRUE(gate.pActive);
    EXPECT_TRUE(opened.empty());
    // The wrong answer is one too high. Answers are typed digit by digit, so 12 presses button1
    // and then button2 before checkbutton.
    const int answer = c.rightAnswer ? gate.pSolution : gate.pSolution + 1;
    for (char digit : std::to_string(answer)) pressItem(gate.pSceneLayer.get(), std::string("button") + digit);
    pressItem(gate.pSceneLayer.get(), "checkbutton");
    // The last two cases answer correctly and still open nothing, so the link is checked
    // separately from the gate.
    EXPECT_EQ(opened, c.opened);
    rt->scenes().hideOverlay(engine::Effect::None, 0);
    rt->frame();
  }
}

}  // namespace
