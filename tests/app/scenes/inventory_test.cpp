/*
 * Runs the inventory scene in a headless app and checks which floor is shown, how quick switches
 * fade, which pieces the finished doors earn, and when the introduction voice plays. A test calls
 * start, which builds the app, puts the progress fixture in place and then creates the global
 * config, progress and sound managers; open then goes to the scene and returns the live object.
 * Tests move time on with advance, so alpha values can be read in the middle of a fade. The
 * managers are globals shared by the whole process, so TearDown releases them, and the app last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "core/libs/xmlparser.h"
#include "scenes/inventory.h"
#include "tests/support/testing.h"

using pawlette::InventoryScene;
using testing_support::HeadlessApp;

namespace {

engine::RuntimeOptions options(engine::Video video) {
  engine::RuntimeOptions o;
  o.video = video;
  return o;
}

// The inventory over the progress fixture: floor 3 done up to door 8; floor 2 doors 1..3 and
// 5 done, door 4 at level 2.
struct InventoryTest : ::testing::Test {
  std::unique_ptr<HeadlessApp> app;

  void start(engine::Video video = engine::Video::None) {
    app = std::make_unique<HeadlessApp>(options(video));
    // Copied before gProgressManager->load() runs below, so that the fixture's finished doors are
    // there to be read.
    std::filesystem::copy_file(testing_support::fixtures() / "navigation" / "progress.json",
                               app->documents / "progress.json");
    pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    pawlette::gConfig->init();
    pawlette::gProgressManager = std::make_unique<pawlette::ProgressManager>();
    pawlette::gProgressManager->load();
    pawlette::gSoundManager = std::make_unique<pawlette::SoundManager>();
    pawlette::gSoundManager->init();
    // The flags outlive a test: an "inventory" entry left by an earlier one would keep the
    // introduction voice silent.
    pawlette::gSoundInstructions.clear();
    pawlette::registerInventoryScene();
    (*app)->scenes().registerScene("scenes.floor", [] { return std::make_unique<engine::Scene>(); });
  }
  void TearDown() override {
    pawlette::gSoundManager.reset();
    pawlette::gProgressManager.reset();
    pawlette::gConfig.reset();
    pawlette::gSoundInstructions.clear();
    app.reset();
  }
  // An empty floorId leaves the choice of floor to the scene. The scene belongs to the app, so the
  // reference must not be used after TearDown.
  InventoryScene& open(std::optional<int> floorId) {
    pawlette::SceneParams params;
    params.floorId = floorId;
    // The change of scene takes 300 ms, which is why tests that need a settled screen advance 400
    // first.
    pawlette::gotoScene("scenes.inventory", params, 300);
    auto* scene = dynamic_cast<InventoryScene*>((*app)->scenes().current());
    EXPECT_NE(scene, nullptr);
    return *scene;
  }
  // Floor n's background and character are fully shown, every other floor's fully hidden.
  void expectShowing(const InventoryScene& s, int n) {
    for (int i = 0; i < InventoryScene::kFloors; ++i) {
      SCOPED_TRACE("floor " + std::to_string(i + 1));
      // i counts from 0 and n from 1, so n = 3 wants alpha 1 at index 2 and 0 elsewhere.
      const double want = i + 1 == n ? 1 : 0;
      // A background does not exist until its floor is first shown, so a missing one counts as
      // hidden; the characters are all there from the start.
      if (s.pBackgrounds[i]) {
        EXPECT_DOUBLE_EQ(s.pBackgrounds[i]->alpha, want);
      }
      EXPECT_DOUBLE_EQ(s.pCharacters[i]->alpha, want);
    }
  }
};

TEST_F(InventoryTest, OpensOnTheFloorGivenAtOnceAndOnFloorThreeWithoutOne) {
  for (std::optional<int> floorId : {std::optional<int>(2), std::optional<int>(5), std::optional<int>()}) {
    SCOPED_TRACE(floorId ? *floorId : 0);
    start();
    auto& s = open(floorId);
    expectShowing(s, floorId.value_or(3));
    // Ends this round's app so that the next start begins afresh. The framework calls TearDown
    // once more after the test, when the pointers are already empty and reset does nothing.
    TearDown();
  }
}

TEST_F(InventoryTest, CharactersShowThePiecesOfTheLeadingCompletedDoors) {
  start();
  auto& s = open(3);
  auto shown = [](const pawlette::CharacterGroup& c) {
    int n = 0;
    for (const auto& child : c.children()) n += child->visible;
    return n;
  };
  const int back = 1;
  EXPECT_EQ(shown(*s.pCharacters[2]), back + 8) << "floor 3: doors 1..8";
  // Door 5 is finished too, but the unfinished door 4 ends the run, so the count is 1 + 3 + 1 = 5
  // and not 6.
  EXPECT_EQ(shown(*s.pCharacters[1]), back + 3 + 1) << "floor 2: doors 1..3 (door 4 unfinished), and its front";
  EXPECT_EQ(shown(*s.pCharacters[0]), back + 0 + 1) << "floor 1: nothing yet, back and front";
  const auto& c = *s.pCharacters[2];
  const auto box = c.contentBounds();
  const auto& content = (*app)->content();
  EXPECT_NEAR((box.xMin + box.xMax) / 2, content.width / 2.0 + 100, 1e-6);
  EXPECT_NEAR((box.yMin + box.yMax) / 2, content.height / 2.0, 1e-6);
}

TEST_F(InventoryTest, QuickFloorSwitchesEndOnTheLastFromWhereTheyWere) {
  start();
  auto& s = open(3);
  (*app)->advance(400);
  s.onTapFloorButton(1);
  (*app)->advance(200);
  const double oneHalfway = s.pCharacters[0]->alpha;
  const double threeHalfway = s.pCharacters[2]->alpha;
  // Two fifths of the way through a 500 ms cross-fade, give or take a frame.
  EXPECT_NEAR(oneHalfway, 0.4, 0.07);
  EXPECT_NEAR(threeHalfway, 0.6, 0.07);
  // Floor 1 now has to fade out from about 0.4 and floor 3 go on from about 0.6; starting either
  // from 0 or 1 would show as a flash.
  s.onTapFloorButton(4);
  EXPECT_DOUBLE_EQ(s.pCharacters[0]->alpha, oneHalfway) << "no jump when the next switch starts";
  EXPECT_DOUBLE_EQ(s.pCharacters[2]->alpha, threeHalfway);
  (*app)->advance(100);
  // The third switch comes 100 ms into the second. The 550 ms that follow outlast a whole 500 ms
  // fade, so nothing of floors 1, 3 or 4 may remain.
  s.onTapFloorButton(5);
  (*app)->advance(550);
  expectShowing(s, 5);
  // The floor already shown: nothing changes.
  s.onTapFloorButton(5);
  (*app)->advance(100);
  expectShowing(s, 5);
}

TEST_F(InventoryTest, AFloorsBackgroundIsReadWhenTheFloorIsFirstShownAndStandsInFloorOrder) {
  start();
  auto& s = open(3);
  auto read = [&] {
    std::string floors;
    for (int i = 0; i < InventoryScene::kFloors; ++i)
      if (s.pBackgrounds[i]) floors += std::to_string(i + 1);
    return floors;
  };
  EXPECT_EQ(read(), "3") << "only the floor shown";
  // Floor 5 is left again before any time passes, yet its background must still have been made.
  s.onTapFloorButton(5);
  s.onTapFloorButton(1);
  (*app)->advance(550);
  EXPECT_EQ(read(), "135");
  expectShowing(s, 1);
  // Bottom to top: the backgrounds by floor, then every character.
  const auto& view = (*app)->scenes().current()->view();
  // A higher index is drawn later, on top. Floor 1 is shown last here but must lie at the bottom,
  // so a new background is placed by its floor and not simply appended.
  const int one = view.indexOf(s.pBackgrounds[0].get()), three = view.indexOf(s.pBackgrounds[2].get());
  const int five = view.indexOf(s.pBackgrounds[4].get());
  EXPECT_EQ(one, 0);
  EXPECT_EQ(three, 1);
  EXPECT_EQ(five, 2);
  for (const auto& character : s.pCharacters) EXPECT_GT(view.indexOf(character.get()), five);
}

TEST_F(InventoryTest, FloorButtonsStandInOrderAndSwitchTheFloorWhenTapped) {
  start();
  auto& s = open(1);
  (*app)->advance(400);
  const auto& chooser = *s.pFloorChooser;
  ASSERT_EQ(chooser.numChildren(), 6) << "the panel and five buttons";
  const auto& content = (*app)->content();
  // Child 0 is the panel, so the button of floor i is child i.
  for (int i = 1; i <= 5; ++i) {
    const auto box = chooser.child(i)->contentBounds();
    EXPECT_NEAR((box.xMin + box.xMax) / 2, content.width / 2.0 - 500, 1e-6);
    // Buttons stand 140 apart round the middle: floor 1 at -280, floor 3 at 0, floor 5 at +280.
    EXPECT_NEAR((box.yMin + box.yMax) / 2, content.height / 2.0 - 280 + 140 * (i - 1), 1e-6);
  }
  const auto box = chooser.child(2)->contentBounds();
  (*app)->tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  (*app)->advance(550);
  expectShowing(s, 2);
}

TEST_F(InventoryTest, IntroductionVoicePlaysOnTheFirstVisitOfTheRunOnly) {
  start();
  auto& audio = (*app)->audio();
  open(std::nullopt);
  (*app)->advance(400);
  EXPECT_TRUE(audio.isPlaying(3)) << "the narration channel";
  EXPECT_TRUE(pawlette::gSoundInstructions["inventory"]);
  pawlette::gotoScene("scenes.floor", pawlette::SceneParams{}, 0);
  // Without this the first visit's voice could still be playing on channel 3 and be taken for a
  // new one.
  pawlette::gSoundManager->stopVoiceOff();
  (*app)->advance(100);
  open(2);
  (*app)->advance(400);
  EXPECT_FALSE(audio.isPlaying(3));
  // A language change empties the flags: the next visit introduces the inventory again.
  pawlette::gSoundInstructions.clear();
  pawlette::gotoScene("scenes.floor", pawlette::SceneParams{}, 0);
  open(2);
  (*app)->advance(400);
  EXPECT_TRUE(audio.isPlaying(3));
}

TEST_F(InventoryTest, OffscreenScreenshotShowsTheEarnedPiecesOnly) {
  start(engine::Video::Offscreen);
  ASSERT_NE((*app)->renderer(), nullptr);
  auto& s = open(3);
  (*app)->advance(400);
  const auto& floor3 = *s.pCharacters[2];
  // In the character's own drawing the left eye is a dark oval round (-50, -128) on the
  // head; the eyes are piece 9 (floor 3 has doors 1..8), the head piece 8.
  auto eyes = std::dynamic_pointer_cast<engine::Image>(floor3.child(9));
  ASSERT_TRUE(eyes);
  const auto* item = pawlette::InventoryHelper::getPieceXML(3, 9);
  ASSERT_NE(item, nullptr);
  // In the file left and top give the middle of a piece, so half the size is taken off to reach
  // its corner. The eye's point less that corner is then a point in the picture's own coordinates.
  const double eyesLeft = std::stod(*item->attr("left")) - std::stod(*item->attr("width")) / 2;
  const double eyesTop = std::stod(*item->attr("top")) - std::stod(*item->attr("height")) / 2;
  const engine::Point eye = eyes->localToContent({-50 - eyesLeft, -128 - eyesTop});
  const std::filesystem::path shot = app->documents / "inventory.png";
  ASSERT_TRUE((*app)->capture(shot));
  auto frame = engine::Texture::load(shot);
  ASSERT_TRUE(frame);
  // Frames are captured in content units.
  auto at = [&](engine::Point p) { return frame->pixel(int(p.x), int(p.y)); };
  const SDL_Color hidden = at(eye);
  EXPECT_GT(hidden.r, 200);
  EXPECT_LT(hidden.b, 120) << "the head's amber shows where the eyes will go";
  s.onTapFloorButton(3);
  eyes->visible = true;  // what door 9 will earn
  (*app)->advance(40);
  // The lambda at holds frame by reference, so from here on it reads the new picture.
  frame = (*app)->captureFrame();
  const SDL_Color shown = at(eye);
  EXPECT_LT(shown.r + shown.g + shown.b, 250) << "the eye's ink";
  // The variable names an existing folder. The kept picture is the first one, taken before the
  // eyes were made visible.
  if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
    std::filesystem::copy_file(shot, std::filesystem::path(keep) / "inventory.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
