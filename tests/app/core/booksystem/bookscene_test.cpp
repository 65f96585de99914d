// The book page scene through the book manager and the loading scene: swipes and their
// slides, page bounds and page events, parallax and tilt, text layers and preloaded sounds.
#include "core/booksystem/scenes/bookscene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/config.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "tests/app/core/booksystem/bookfixture.h"

using book_test::BookPlayer;
using book_test::threePageBook;
using Lines = std::vector<std::string>;

namespace {

// Where the layer sits against where it was built: minus the scroll times its depth.
double layerShift(pawlette::BookScene& s, size_t layer) {
  const auto& l = *s.layers()[layer];
  // The canvas is 1332 wide and centred in the visible width, so half of the difference is taken
  // off first. With 1432 units visible that is 50, and the rest is the shift due to the scroll.
  return l.pDisplayGroup->x - (engine::rt().content().visibleWidth - 1332) / 2;
}

TEST(BookScene, OpensThroughTheLoadingSceneOnPageOne) {
  BookPlayer t;
  t.writeBook(threePageBook());
  EXPECT_TRUE(t.book->gotoScene("story"));
  EXPECT_TRUE(t.player.waitForScene(pawlette::BookLoadingScene::kName));
  EXPECT_TRUE(t.player.waitForScene(pawlette::BookScene::kName));
  auto* s = t.scene();
  ASSERT_TRUE(s && s->getActionsManager()) << t.player.describe();
  // Opening a scene enters its first page by the same event as a page turn, with no leave event
  // before it.
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage enter p1"}));
  EXPECT_EQ(s->pScroll.scroll, 0);
  EXPECT_EQ(t.book->getCurrentSceneName(), "story");
  EXPECT_FALSE(t.player.logged("[SCENE]")) << t.player.describe();
}

TEST(BookScene, ASwipeSlidesToTheNextPageSlowingEvenly) {
  BookPlayer t;
  t.writeBook(threePageBook());
  auto* s = t.open("story");
  ASSERT_TRUE(s) << t.player.describe();
  // Drops the enter event of the opening, so the next list holds just the events of the swipe.
  t.taken();
  t.swipe(-30);  // 30 units a frame to the left: 600 a second, raised to 1400
  // Both events come when the slide starts, not when it ends, and the old page is left before the
  // new one is entered.
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage leave p1", "rec gotoPage enter p2"}));
  ASSERT_TRUE(s->sliding());
  EXPECT_DOUBLE_EQ(s->pScroll.startSpeed, 1400);
  // The deceleration that brings the speed to zero after exactly one page: v * v / (2 * d) is 1400
  // * 1400 / 2664, about 736 units per second squared.
  const double a = -(1400.0 * 1400) / (2 * 1332);
  EXPECT_DOUBLE_EQ(s->pScroll.acceleration, a);
  const double t0 = s->pScroll.initialTime;
  // Each frame puts the scroll on the even-deceleration curve x0 + v t + a t^2 / 2.
  double last = 0;
  while (s->sliding()) {
    t.player.runtime().frame();
    // The frame that ends the slide puts the scroll on the page itself, so it is left out of the
    // comparison with the curve.
    if (!s->sliding()) break;
    const double secs = (t.player.runtime().nowMs() - t0) / 1000;
    EXPECT_NEAR(s->pScroll.scroll, 1400 * secs + a * secs * secs / 2, 1e-6);
    EXPECT_GE(s->pScroll.scroll, last);
    last = s->pScroll.scroll;
    // A limit for the loop: the slide should take about 1.9 s, and one that does not end would
    // otherwise run for ever.
    ASSERT_LT(secs, 3);
  }
  EXPECT_DOUBLE_EQ(s->pScroll.scroll, 1332) << "the slide ends exactly on the page";
  // From the start speed down to zero the average is v / 2, so a page takes 2 * 1332 / 1400, about
  // 1.9 s. The end is seen only at a frame, hence the margin.
  EXPECT_NEAR((t.player.runtime().nowMs() - t0) / 1000, 2 * 1332 / 1400.0, 0.05);
  EXPECT_DOUBLE_EQ(layerShift(*s, 0), -666) << "the sky moves at half the scroll";
  EXPECT_DOUBLE_EQ(layerShift(*s, 1), -1332);
  // A new swipe can start once the slide is over, and swiping back returns.
  t.swipe(30);
  ASSERT_TRUE(t.settle());
  EXPECT_DOUBLE_EQ(s->pScroll.scroll, 0);
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage leave p2", "rec gotoPage enter p1"}));
}

TEST(BookScene, TheSwipeSpeedDecidesTheTurnAndItsVelocity) {
  struct Case {
    double perFrame;
    bool turns;
    double velocity;
  };
  // One unit a frame counts as 20 a second. So -10 gives 200 and does not turn the page, while -11
  // gives 220 and does. Speeds below 1400 are raised to it: -69 gives 1380 and starts at 1400, -71
  // keeps its 1420 and -100 its 2000.
  const Case cases[] = {{-10, false, 0}, {-11, true, 1400}, {-100, true, 2000}, {-69, true, 1400}, {-71, true, 1420}};
  for (const auto& c : cases) {
    BookPlayer t;
    t.writeBook(threePageBook());
    auto* s = t.open("story");
    ASSERT_TRUE(s);
    // Starting at 1200 leaves room for the longest swipe, which covers 10 * 100 units and ends at
    // 200, still on the canvas.
    t.swipe(c.perFrame, 10, 1200);
    EXPECT_EQ(s->sliding(), c.turns) << c.perFrame;
    if (c.turns) {
      EXPECT_DOUBLE_EQ(s->pScroll.startSpeed, c.velocity) << c.perFrame;
    }
  }
}

TEST(BookScene, NoPageThatWayChangesNothing) {
  BookPlayer t;
  t.writeBook(threePageBook());
  auto* s = t.open("story");
  ASSERT_TRUE(s);
  t.taken();
  // A finger moving right asks for the previous page, and page one has none: no slide starts and
  // no page event is sent.
  t.swipe(40);  // towards a page before the first
  EXPECT_FALSE(s->sliding());
  t.player.advance(500);
  EXPECT_EQ(s->pScroll.scroll, 0);
  EXPECT_TRUE(t.taken().empty());
  EXPECT_EQ(t.player.scene(), pawlette::BookScene::kName);
  // While a slide runs a swipe cannot start another.
  t.swipe(-40);
  ASSERT_TRUE(s->sliding());
  // Had this swipe counted, the scroll would have ended on the third page, at 2664. Stopping at
  // 1332 shows it was dropped and not kept for later.
  t.swipe(-40, 10, 900);
  ASSERT_TRUE(t.settle());
  EXPECT_EQ(s->pScroll.scroll, 1332);
  // Goes on to the last page, whose events are then dropped before the swipe past the end.
  t.swipe(-40);
  ASSERT_TRUE(t.settle());
  t.taken();
  t.swipe(-40);  // past the last page
  EXPECT_FALSE(s->sliding());
  EXPECT_TRUE(t.taken().empty());
  EXPECT_EQ(s->getPagesManager().currentPage()->pId, "p3");
}

TEST(BookScene, ThePageOneBoundIsWhereTheSceneOpens) {
  BookPlayer t;
  t.writeBook(threePageBook(200, 1532, 2864));
  auto* s = t.open("story");
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->pScroll.scroll, 200);
  // The opening bound moves the layers as well: at depth 1 the front layer stands a full 200 to
  // the left.
  EXPECT_DOUBLE_EQ(layerShift(*s, 1), -200);
  t.swipe(-40);
  ASSERT_TRUE(s->sliding());
  t.player.runtime().frame();
  // The slide curve has to start from the present scroll, 200. Started from 0, the first frame
  // would land far below it.
  EXPECT_GT(s->pScroll.scroll, 200) << "no jump back to 0";
  EXPECT_LT(s->pScroll.scroll, 300);
  ASSERT_TRUE(t.settle());
  EXPECT_DOUBLE_EQ(s->pScroll.scroll, 1532);
}

TEST(BookScene, TheLastPageOpensWhenAsked) {
  BookPlayer t;
  t.writeBook(threePageBook(100, 1432, 2764));
  const auto found = t.book->getSceneById("story");
  pawlette::BookSceneParams params;
  // The pointer leads to the scene's node but shares ownership of the whole book tree, so the node
  // stays valid for as long as the scene holds its parameters.
  params.sceneXML = std::shared_ptr<const pawlette::XmlNode>(t.book->pBookXML, found->XML);
  params.lastpage = true;
  engine::SceneOptions options;
  options.params = params;
  // Goes straight to the book scene, past the book manager and the loading scene, because the wish
  // for the last page is set in the parameters here.
  t.player.runtime().scenes().gotoScene(pawlette::BookScene::kName, options);
  t.player.advance(100);
  auto* s = t.scene();
  ASSERT_TRUE(s && s->getActionsManager());
  EXPECT_DOUBLE_EQ(s->pScroll.scroll, 2764);
  // The pages before the last are not entered on the way.
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage enter p3"}));
}

TEST(BookScene, LayersTiltWithTheDevice) {
  BookPlayer t;
  t.writeBook(threePageBook(0, 1332, 2664, R"(accelerometer="1" padding="100")"));
  auto* s = t.open("story");
  ASSERT_TRUE(s);
  // Half of the padding goes to the left and a quarter above, which gives the layers room to move
  // without baring an edge.
  EXPECT_DOUBLE_EQ(s->pDisplayGroup->x, -50);
  EXPECT_DOUBLE_EQ(s->pDisplayGroup->y, -25);
  auto& front = *s->layers()[1]->pDisplayGroup;
  // The resting place is taken before the first tilt, and every shift below is measured from it.
  const double x0 = front.x, y0 = front.y;
  struct Case {
    double rx, ry, dx, dy;
  };
  // Gravity along the device's y moves sideways (up to 50 for deep 1), along its x up and
  // down between 0 and 50; the sky (deep 0.5) moves half as far.
  const Case cases[] = {{0, 0, 0, 25}, {0, 1, 50, 25}, {0, -0.2, -20, 25}, {1, 0, 0, 50}, {-1, 0, 0, 0}, {0.2, 0.3, 30, 35}};
  // The numbers fit 100 * ry held within 50 either way, and 25 + 50 * rx held between 0 and 50.
  // The last case gives 100 * 0.3 = 30 and 25 + 50 * 0.2 = 35, while a full tilt of 1 along x
  // would give 75 and is cut to 50.
  for (const auto& c : cases) {
    t.player.tilt(c.rx, c.ry);
    t.player.advance(34);
    EXPECT_NEAR(front.x - x0, c.dx, 1e-9) << c.rx << "," << c.ry;
    EXPECT_NEAR(front.y - y0, c.dy, 1e-9) << c.rx << "," << c.ry;
  }
  const auto& sky = *s->layers()[0]->pDisplayGroup;
  // The tilt of the last case is still in force: the front layer is down by 35, and at depth 0.5
  // the sky is down by 17.5.
  EXPECT_NEAR(sky.y - s->layers()[0]->pRealYPosition, 17.5, 1e-9);
  // While a finger is down the tilt waits.
  t.player.press({600, 400});
  t.player.tilt(0, 1);
  t.player.advance(100);
  // Still the 30 of the last case, although the new tilt asks for 50; the layer catches up once
  // the finger is lifted.
  EXPECT_NEAR(front.x - x0, 30, 1e-9);
  t.player.release({600, 400});
  t.player.advance(34);
  EXPECT_NEAR(front.x - x0, 50, 1e-9);
}

TEST(BookScene, WithoutTheAccelerometerTheLayersStayPut) {
  BookPlayer t;
  // The same padding as in the test before, with just the accelerometer attribute left out, so the
  // attribute alone decides.
  t.writeBook(threePageBook(0, 1332, 2664, R"(padding="100")"));
  auto* s = t.open("story");
  ASSERT_TRUE(s);
  const double x0 = s->layers()[1]->pDisplayGroup->x;
  t.player.tilt(0, 1);
  t.player.advance(100);
  EXPECT_DOUBLE_EQ(s->layers()[1]->pDisplayGroup->x, x0);
}

TEST(BookScene, ATextLayerFollowsTheTextSwitchForTheVisit) {
  const std::string text = R"~(<layer id="words" istext="1" deep="1"><item type="simpletext" id="line" left="600" top="700" fontsize="40">)~"
                           R"~(<translation lang="en">Hello</translation></item></layer>)~";
  for (bool on : {true, false}) {
    BookPlayer t;
    t.writeBook(threePageBook(0, 1332, 2664, "", text));
    // The switch must be set before the scene opens, since the layer takes its visibility from it
    // while being built.
    pawlette::gConfig->setTextOn(on);
    auto* s = t.open("story");
    ASSERT_TRUE(s);
    // The text layer is added after the sky and the front, so its index is 2.
    EXPECT_EQ(s->layers()[2]->pDisplayGroup->visible, on);
    pawlette::gConfig->setTextOn(!on);
    t.player.advance(100);
    EXPECT_EQ(s->layers()[2]->pDisplayGroup->visible, on) << "read once, when the scene is built";
  }
}

TEST(BookScene, PreloadedSoundsComeFromTheirFoldersAndGoAtHide) {
  BookPlayer t;
  t.writeBook(R"~(<book id="b"><scenes><scene id="s" type="bookscene" actions="enterScene:(playFX,[],[bookbell])">)~"
              R"~(<pages><page id="p" bound1="0"/></pages><preloading>)~"
              R"~(<sound id="bookbell" iscommonresource="1">sound/magickey.mp3</sound>)~"
              R"~(<speech id="hi" iscommonresource="1">intro.mp3</speech>)~"
              R"~(<sound id="tap" iscommonresource="1">sound/tap.mp3</sound>)~"
              R"~(<sound id="gone">nothere.mp3</sound></preloading>)~"
              R"~(<layers><layer id="l"><item type="image" id="bg" left="666" top="480" width="1332" height="960">pic.png</item></layer></layers>)~"
              R"~(<sequences><sequence id="q"><task time="0" actions="x:(playVoiceOff,[],[hi])"/></sequence></sequences>)~"
              R"~(</scene><scene id="next" type="bookscene"><pages><page id="p" bound1="0"/></pages><layers/></scene></scenes></book>)~");
  auto* s = t.open("s");
  ASSERT_TRUE(s);
  auto& sounds = *pawlette::gSoundManager;
  EXPECT_NE(sounds.getHandlerById("bookbell"), 0u);
  EXPECT_NE(sounds.getHandlerById("hi"), 0u);
  // A handle of 0 stands for a sound that is not loaded. The missing file is logged and does not
  // keep the scene from opening.
  EXPECT_EQ(sounds.getHandlerById("gone"), 0u);
  EXPECT_TRUE(t.player.logged("nothere.mp3")) << "the resource folder is read, not the book's documents";
  // Speech has its own folder, so "intro.mp3" is given without one. Playing the sequence shows
  // that its handle works, on the voice channel 3.
  s->getActionsManager()->playSequence("q");
  EXPECT_TRUE(t.player.runtime().audio().isPlaying(3));
  ASSERT_TRUE(t.book->gotoNextScene() == false);
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookLoadingScene::kName));
  // Checked as soon as the loading scene is up: the sounds go when the book scene is hidden,
  // before the next scene opens.
  EXPECT_EQ(sounds.getHandlerById("bookbell"), 0u);
  EXPECT_EQ(sounds.getHandlerById("hi"), 0u);
  EXPECT_NE(sounds.getHandlerById("tap"), 0u) << "a kept sound stays";
}

// Page rules start and stop a page's sequence as the reader comes and goes.
TEST(BookScene, PageRulesRunTheirSequencesWhileThePageShows) {
  BookPlayer t;
  t.writeBook(R"~(<book id="b"><scenes><scene id="s" type="bookscene"><pages>)~"
              R"~(<page id="p1" bound1="0" actions="enterPage:(playSequence,[],[blink]);leavePage:(stopSequence,[],[blink])"/>)~"
              R"~(<page id="p2" bound1="1332"/></pages><layers><layer id="l" deep="1">)~"
              R"~(<item type="image" id="bg" left="1332" top="480" width="4000" height="960">pic.png</item>)~"
              R"~(<item type="recorder" id="rec" left="200" top="200"/></layer></layers>)~"
              R"~(<sequences><sequence id="blink" loop="0"><task time="500" actions="x:(gotoPage,[rec],[blink])"/></sequence></sequences>)~"
              R"~(</scene></scenes></book>)~");
  auto* s = t.open("s");
  ASSERT_TRUE(s);
  t.player.advance(2000);
  // The repeating sequence writes one line each 500 ms, so 2000 ms are enough for four.
  EXPECT_GE(t.taken().size(), 4u);
  t.swipe(-50);
  t.player.advance(3000);
  EXPECT_TRUE(t.taken().empty()) << "stopped when the page was left";
  t.swipe(50);
  t.player.advance(1200);
  // The sequence starts again with the enter event, at the beginning of the slide, so 1200 ms have
  // room for two turns of 500 ms.
  EXPECT_GE(t.taken().size(), 2u);
}

}  // namespace

namespace {

// The change asked for inside the rule's callback comes after the callback: the rules after
// it still run on a whole scene, and the new scene then replaces it.
TEST(BookScene, ARuleMayChangeTheSceneFromInsideItsCallback) {
  BookPlayer t;
  t.writeBook(R"~(<book id="b"><scenes><scene id="one" type="bookscene"><pages><page id="p" bound1="0"/></pages><layers><layer id="l">)~"
              R"~(<item type="image" id="bg" left="666" top="480" width="1332" height="960">pic.png</item>)~"
              R"~(<item type="image" id="door" left="400" top="400" width="200" height="200" actions="tap:(gotoScene,[],[two]);tap:(reset,[rec|rec]);tap:(playFX,[],[tap])">pic.png</item>)~"
              R"~(<item type="recorder" id="rec" left="900" top="400"/></layer></layers></scene>)~"
              R"~(<scene id="two" type="bookscene"><pages><page id="p" bound1="0" actions="enterPage:(gotoPage,[rec],[two])"/></pages><layers><layer id="l">)~"
              R"~(<item type="recorder" id="rec" left="900" top="400"/></layer></layers></scene></scenes></book>)~");
  ASSERT_TRUE(t.open("one"));
  // The door has three tap rules, and the first one asks for another scene. The other two must
  // still find their item and their sound.
  auto door = t.scene()->layers()[0]->getItemById("door")->pDisplayGroup;
  ASSERT_TRUE(t.player.tap(*door));
  // The reset comes after the scene change in the rule list and still reaches the old recorder. It
  // runs twice because an id given twice is not merged.
  EXPECT_EQ(t.taken(), (Lines{"rec reset", "rec reset"}));
  // The book manager already names the new scene although the old one is still standing.
  EXPECT_EQ(t.book->pSceneId, "two");
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookLoadingScene::kName));
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookScene::kName));
  t.player.advance(300);
  // One line, from the recorder of the second scene: the old one has written nothing more since
  // its resets.
  EXPECT_EQ(t.taken(), (Lines{"rec gotoPage two"}));
}

}  // namespace
