// The demo book of the pack, opened as a reading screen would open it: through the book
// manager and the loading scene, read to its last page by swipes, and left by its end
// button; its texts fit their panels in every language; offscreen frames of its pages on
// three device shapes (kept in the folder PAWLETTE_KEEP_SHOTS names, when set).
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/booksystem/sceneitems/sceneitememitter.h"
#include "core/booksystem/sceneitems/sceneitemsimpletext.h"
#include "core/booksystem/sceneitems/sceneitemspineobject.h"
#include "core/config.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/particles/emitter.h"
#include "engine/render/texture.h"
#include "tests/app/core/booksystem/bookfixture.h"

using Lines = std::vector<std::string>;

namespace {

// Ends in a slash because loadFromFile() takes the file name and its folder apart; "scenes.xml" is
// read from here.
constexpr const char* kDemo = "resource/books/demo/";

// Opens the demo book the way the app does and keeps what the tests ask about. The player is
// initialised before the constructor body runs, so it exists when the book loads and the scene is
// registered. The manager is shared with gBookServices, which the reading scene's code can reach
// without this fixture.
struct DemoBook {
  explicit DemoBook(testing_support::PlayerOptions options = {}) : player(options) {
    book = std::make_shared<pawlette::BookManager>();
    book->loadFromFile("scenes.xml", kDemo);
    pawlette::gBookServices.bookManager = book;
    // A bare scene under the name the book leaves to. Its create() only copies the bookId it is
    // given, so returnedTo stays empty unless the scene was entered with BookActivitiesParams.
    player.registerScene(pawlette::BookServices::kBookActivitiesScene, [this] {
      struct Shelf : engine::Scene {
        DemoBook* demo;
        void create(const engine::SceneEvent& e) override {
          if (const auto* p = e.param<pawlette::BookActivitiesParams>()) demo->returnedTo = p->bookId;
        }
      };
      auto s = std::make_unique<Shelf>();
      // The back pointer is set before the factory returns the scene, so create() finds it filled
      // in. The DemoBook must stay at its address as long as the scene can be created, since the
      // lambda holds `this` too.
      s->demo = this;
      return s;
    });
  }
  // Runs before the members are destroyed, so the global services let go of the book while the
  // player still stands, and the next test starts from empty services.
  ~DemoBook() { pawlette::gBookServices = {}; }

  // Gives null when the reading scene does not come up in time. Tests assert on it first, because
  // item(), page() and turn() use scene() without checking it.
  pawlette::BookScene* open() {
    book->gotoScene("story");
    if (!player.waitForScene(pawlette::BookScene::kName)) return nullptr;
    player.advance(300);
    return scene();
  }
  pawlette::BookScene* scene() { return player.sceneAs<pawlette::BookScene>(); }
  pawlette::SceneItemPtr item(const std::string& id) { return scene()->getActionsManager()->getItemById(id); }
  // A whole swipe to the left (forward) or right, and the slide after it.
  bool turn(bool forward) {
    // Ten steps of 40 units make a swipe of 400: forward goes from x 666 to 266, backward from 666
    // to 1066. A frame runs after each step, so the movement is spread over time and is not one
    // jump.
    const double dx = forward ? -40 : 40;
    player.press({666, 560});
    for (int i = 1; i <= 10; ++i) {
      player.moveTo({666 + dx * i, 560});
      player.runtime().frame();
    }
    player.release({666 + dx * 10, 560});
    // True means only that the slide ended within 4000 ms, not that the page changed; callers
    // compare page() for that.
    return player.advanceUntil([&] { return !scene()->sliding(); }, 4000);
  }
  std::string page() { return scene()->getPagesManager().currentPage()->pId; }

  testing_support::Player player;
  std::shared_ptr<pawlette::BookManager> book;
  std::string returnedTo;
};

TEST(DemoBook, IsReadToItsLastPageBySwipesAndLeftByItsEndButton) {
  DemoBook d;
  EXPECT_EQ(d.book->pId, "demo");
  EXPECT_EQ(d.book->getTitle(), "Pellick's Day");
  auto* s = d.open();
  ASSERT_TRUE(s) << d.player.describe();
  auto& audio = d.player.runtime().audio();
  // Channel 2 carries the book's music and channel 3 the line being read. Handles are compared, so
  // the check names the exact sound and not merely a busy channel.
  EXPECT_EQ(audio.soundOn(2), pawlette::gSoundManager->getHandlerById("bookmusic")) << "the lullaby";
  EXPECT_EQ(audio.soundOn(3), pawlette::gSoundManager->getHandlerById("line1")) << "page 1 is read aloud";
  d.player.advance(2500);
  auto sun = d.item("sun")->pDisplayGroup;
  EXPECT_NEAR(sun->y, 410, 1) << "the sun has risen";
  // The sun spins when tapped, and can spin again.
  ASSERT_TRUE(d.player.tap(*sun));
  // Two looks at one spin: at 450 ms it is under way, and 1000 ms later the rotation is back at
  // exactly 0, the state from which the next spin starts.
  d.player.advance(450);
  EXPECT_GT(sun->rotation, 10);
  d.player.advance(1000);
  EXPECT_DOUBLE_EQ(sun->rotation, 0);

  ASSERT_TRUE(d.turn(true));
  EXPECT_EQ(d.page(), "page2");
  EXPECT_EQ(audio.soundOn(3), pawlette::gSoundManager->getHandlerById("line2"));
  // Kept in a variable across the next page turn, where the same emitter must be found stopped.
  auto petals = std::dynamic_pointer_cast<pawlette::SceneItemEmitter>(d.item("petals"));
  EXPECT_EQ(petals->pEmitter->state(), engine::Emitter::State::Playing);
  auto bird = std::dynamic_pointer_cast<pawlette::SceneItemSpineObject>(d.item("bird"));
  ASSERT_TRUE(bird && bird->spineObject());
  ASSERT_TRUE(d.player.tap(*bird->pDisplayGroup)) << "a finger on the bird reaches it";
  EXPECT_EQ(bird->spineObject()->getCurrentAnimation(), "sing");
  // "sing" is a passing animation: 1500 ms after the tap the bird must have gone back to "idle"
  // without further input.
  d.player.advance(1500);
  EXPECT_EQ(bird->spineObject()->getCurrentAnimation(), "idle");

  ASSERT_TRUE(d.turn(true));
  EXPECT_EQ(d.page(), "page3");
  EXPECT_EQ(petals->pEmitter->state(), engine::Emitter::State::Stopped);
  d.player.advance(2000);
  // Items are looked up by id across the whole book, so the sun can still be asked about while
  // page 3 is showing.
  EXPECT_DOUBLE_EQ(d.item("nightsky")->pDisplayGroup->alpha, 1) << "night falls";
  EXPECT_FALSE(d.item("sun")->pDisplayGroup->visible);
  // The dream comes and goes with two taps on sleepy Pellick.
  auto pellick = d.item("pellick3")->pDisplayGroup;
  ASSERT_TRUE(d.player.tap(*pellick));
  d.player.advance(500);
  EXPECT_TRUE(d.item("zzz")->pDisplayGroup->visible);
  ASSERT_TRUE(d.player.tap(*pellick));
  d.player.advance(500);
  EXPECT_FALSE(d.item("zzz")->pDisplayGroup->visible);
  // Fails only if a slide ends on some other page. Whatever turn() returns for a swipe with
  // nowhere to go is accepted, and the next line settles the page.
  ASSERT_FALSE(d.turn(true) && d.page() != "page3") << "no page after the last";
  EXPECT_EQ(d.page(), "page3");

  auto end = d.item("theend")->pDisplayGroup;
  ASSERT_TRUE(d.player.tap(*end));
  // returnedTo is written by the shelf scene's create(), so it is read only after that scene has
  // arrived.
  ASSERT_TRUE(d.player.waitForScene(pawlette::BookServices::kBookActivitiesScene)) << d.player.describe();
  EXPECT_EQ(d.returnedTo, "demo");
  EXPECT_FALSE(audio.isActive(2)) << "the lullaby stops with the book";
  // Checked last, so the log of the whole reading is covered, from opening to leaving.
  EXPECT_FALSE(d.player.logged("Missing")) << d.player.describe();
  EXPECT_FALSE(d.player.logged("Error")) << d.player.describe();
}

TEST(DemoBook, ReadsBackwardsToo) {
  DemoBook d;
  ASSERT_TRUE(d.open());
  ASSERT_TRUE(d.turn(true));
  ASSERT_TRUE(d.turn(true));
  // Lets night fall completely before turning back; the alpha of 0 expected on page 2 then shows
  // that the sky was really put back.
  d.player.advance(2000);
  ASSERT_TRUE(d.turn(false));
  EXPECT_EQ(d.page(), "page2");
  d.player.advance(1000);
  EXPECT_DOUBLE_EQ(d.item("nightsky")->pDisplayGroup->alpha, 0) << "day again";
  EXPECT_TRUE(d.item("sun")->pDisplayGroup->visible);
  ASSERT_TRUE(d.turn(false));
  EXPECT_EQ(d.page(), "page1");
}

TEST(DemoBook, ItsTextsFitTheirPanelsInEveryLanguage) {
  for (const char* language : {"en", "es", "la", "de", "fr", "it", "pt", "ru"}) {
    // The language is an option of the player, so each one needs a new book. The previous fixture
    // is destroyed at the end of its turn of the loop, before the next fills gBookServices again.
    DemoBook d({.language = std::string(language)});
    auto* s = d.open();
    ASSERT_TRUE(s) << language;
    for (int i = 1; i <= 3; ++i) {
      auto text = std::dynamic_pointer_cast<pawlette::SceneItemSimpleText>(d.item("text" + std::to_string(i)));
      auto panel = d.item("panel" + std::to_string(i))->pDisplayGroup;
      ASSERT_TRUE(text && panel);
      EXPECT_FALSE(text->getText().empty()) << language << i;
      // The text must leave 60 units of the panel's width and 30 of its height free: in a panel
      // 600 wide it may take 540. Only sizes and the vertical middle are compared, so pages 2 and
      // 3 can be measured while page 1 is open.
      const auto t = text->pDisplayGroup->contentBounds(), p = panel->contentBounds();
      EXPECT_LE(t.xMax - t.xMin, p.xMax - p.xMin - 60) << language << " text " << i;
      EXPECT_LE(t.yMax - t.yMin, p.yMax - p.yMin - 30) << language << " text " << i;
      EXPECT_NEAR((t.yMin + t.yMax) / 2, (p.yMin + p.yMax) / 2, 2) << language << " text " << i;
    }
    EXPECT_EQ(d.player.runtime().audio().soundOn(3), pawlette::gSoundManager->getHandlerById("line1")) << language;
  }
}

struct Shape {
  engine::ScreenSize screen;
  const char* name;
};

class DemoBookShots : public ::testing::TestWithParam<Shape> {};

// Needs offscreen video, since the checks read colours from captured frames. Each wait lets the
// page's opening animations finish before its picture is taken.
TEST_P(DemoBookShots, PagesOneAndThree) {
  const Shape& shape = GetParam();
  DemoBook d({.screen = shape.screen, .video = engine::Video::Offscreen});
  ASSERT_TRUE(d.open());
  d.player.advance(2500);
  // Captures into the player's documents folder, copies the file out if asked, and loads it back
  // as a texture whose pixels can be read. The result may be null, so callers assert before
  // reading it.
  auto shoot = [&](const std::string& what) {
    const auto file = d.player.documents() / ("demobook-" + what + "-" + shape.name + ".png");
    EXPECT_TRUE(d.player.capture(file));
    if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return engine::Texture::load(file);
  };
  const auto& content = d.player.runtime().content();
  auto page1 = shoot("page1");
  ASSERT_TRUE(page1);
  // Every piece of art reaches past the screen's edges, the tilt's margin included.
  const int left = static_cast<int>(pawlette::gWideScreenCorrection) + 2;  // inside the side bars
  // Content coordinates serve directly as pixel coordinates. Rows count from 0, so height - 3 is
  // the third row from the bottom.
  const auto top = page1->pixel(left, 2), corner = page1->pixel(content.width - left, content.height - 3);
  EXPECT_GT(top.b, 200) << "day sky in the top corner";
  EXPECT_GT(corner.g, 150) << "meadow in the bottom corner";
  const auto panel = d.item("panel1")->pDisplayGroup->contentBounds();
  EXPECT_GE(panel.yMin, 0);
  EXPECT_GE(panel.xMin, pawlette::gWideScreenCorrection);
  // Sampled 40 units in from the panel's left edge and halfway down.
  const auto cream = page1->pixel(static_cast<int>(panel.xMin + 40), static_cast<int>((panel.yMin + panel.yMax) / 2));
  EXPECT_GT(cream.r, 240) << "the text panel's cream";
  ASSERT_TRUE(d.turn(true));
  d.player.advance(1000);
  shoot("page2");
  ASSERT_TRUE(d.turn(true));
  d.player.advance(2500);
  auto page3 = shoot("page3");
  ASSERT_TRUE(page3);
  // Uses the bounds measured on page 1, and looks 30 units below that panel's bottom edge on the
  // page 3 frame.
  EXPECT_LT(page3->pixel(content.width / 2, static_cast<int>(panel.yMax) + 30).r, 120) << "night sky under the panel";
  const auto end = d.item("theend")->pDisplayGroup->contentBounds();
  EXPECT_LE(end.xMax, content.width - pawlette::gWideScreenCorrection);
  EXPECT_LE(end.yMax, content.height);
}

// The names are built from the index because googletest allows only letters, digits and
// underscores in them, and "19.5x9" has a dot; shape.name itself goes into the file names.
INSTANTIATE_TEST_SUITE_P(Shapes, DemoBookShots,
                         ::testing::Values(Shape{{2048, 1536}, "4x3"}, Shape{{1334, 750}, "16x9"},
                                           Shape{{1125, 2436}, "19.5x9"}),
                         [](const auto& info) { return std::string("screen") + (info.index == 0 ? "4x3" : info.index == 1 ? "16x9" : "19_5x9"); });

}  // namespace
