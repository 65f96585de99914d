/*
 * Runs scene changes, overlays and fades in a headless app and checks callback order, input
 * blocking and view alpha. Scenes made by the fixture's factories append their name and callback
 * to the shared gCalls, which tests compare with expected lists. A test that needs only the later
 * callbacks empties gCalls once its starting state is reached. Time is stepped with advance, so a
 * fade can be stopped at a chosen millisecond.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using testing_support::HeadlessApp;

namespace {

// Kept outside the scenes because tests read ".destroy" lines after the scene that wrote them is
// gone. Lines left over from an earlier test are dropped by SetUp.
std::vector<std::string> gCalls;

class Recorder : public engine::Scene {
 public:
  explicit Recorder(bool purge = false) : purge_(purge) {}
  void create(const engine::SceneEvent&) override { gCalls.push_back(sceneName() + ".create"); }
  void show(const engine::SceneEvent& e) override {
    gCalls.push_back(sceneName() + (e.phase == engine::ScenePhase::Will ? ".show.will" : ".show.did"));
    // Runs after the push above, so the destroy lines it causes follow this scene's ".show.will".
    if (purge_ && e.phase == engine::ScenePhase::Will) engine::rt().scenes().removeHidden();
  }
  void hide(const engine::SceneEvent& e) override {
    gCalls.push_back(sceneName() + (e.phase == engine::ScenePhase::Will ? ".hide.will" : ".hide.did"));
  }
  void destroy() override { gCalls.push_back(sceneName() + ".destroy"); }

 private:
  bool purge_;
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    // "a" and "b" purge hidden scenes as they appear; "pop" does not, so showing an overlay never
    // removes a scene by itself.
    for (const char* n : {"a", "b"}) app->scenes().registerScene(n, [] { return std::make_unique<Recorder>(true); });
    app->scenes().registerScene("pop", [] { return std::make_unique<Recorder>(); });
  }
  static engine::SceneOptions fade300() {
    engine::SceneOptions fade;
    fade.effect = engine::Effect::Fade;
    fade.time = 300;
    return fade;
  }
  // From "a" to "b" with a 300 ms fade, ms into it.
  void fadeIntoB(double ms) {
    // Leaves the callbacks of both changes in gCalls, so callers either clear it or look only at
    // its last entry.
    app->scenes().gotoScene("a");
    app->scenes().gotoScene("b", fade300());
    app->advance(ms);
  }
  HeadlessApp app;
};

TEST_F(Scenes, AWithdrawnSceneIsNoLongerThereButTheOneMadeStays) {
  app->scenes().gotoScene("a");
  app->scenes().unregisterScene("a");
  EXPECT_FALSE(app->scenes().hasScene("a"));
  EXPECT_TRUE(app->scenes().hasScene("b"));
  EXPECT_EQ(app->scenes().currentName(), "a");
  app->advance(100);
  EXPECT_EQ(app->scenes().currentName(), "a");
}

TEST_F(Scenes, ChangeOrderWithFadePurgeAndOverlay) {
  const engine::SceneOptions fade = fade300();
  app->scenes().gotoScene("a");
  app->scenes().showOverlay("pop");
  gCalls.clear();
  app->scenes().gotoScene("b", fade);
  // The overlay goes completely before "a" starts to hide, and "a" is hidden before "b" is
  // created. "a.destroy" comes last because b's purge runs in its will phase. All eight lines
  // arrive before time advances.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"pop.hide.will", "pop.hide.did", "pop.destroy", "a.hide.will",
                                              "a.hide.did", "b.create", "b.show.will", "a.destroy"}));
  EXPECT_TRUE(app->scenes().transitioning());
  EXPECT_TRUE(app->input().blocked());
  gCalls.clear();
  // 10 ms past the 300 ms fade, so only the did phase is left to report.
  app->advance(310);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.show.did"}));
  EXPECT_FALSE(app->input().blocked());
  EXPECT_EQ(app->scenes().currentName(), "b");
  EXPECT_EQ(app->scenes().previousName(), "a");
}

TEST_F(Scenes, CancelAllTweensSparesTheFade) {
  fadeIntoB(100);
  app->tweens().cancelAll();
  // 100 + 300 = 400 ms is past the fade's end; a fade stopped midway would leave alpha below 1 or
  // show.did unsent.
  app->advance(300);
  EXPECT_EQ(gCalls.back(), "b.show.did");
  EXPECT_DOUBLE_EQ(app->scenes().current()->view().alpha, 1);
}

TEST_F(Scenes, AFadeWhoseTweensAreCancelledEndsAtOnce) {
  fadeIntoB(200);
  gCalls.clear();
  // The new screen cancels the tweens of its own view, the fade among them.
  app->tweens().cancel(&app->scenes().current()->view());
  // Checked before any advance, so the did phase must have come from within cancel itself.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"b.show.did"}));
  EXPECT_FALSE(app->input().blocked());
  EXPECT_DOUBLE_EQ(app->scenes().current()->view().alpha, 1);
  // Runs past the original end of the fade to prove that show.did is not sent twice.
  app->advance(300);
  EXPECT_EQ(gCalls.size(), 1u);

  // An overlay fading in, and one fading out, end the same way.
  app->scenes().showOverlay("pop", fade300());
  auto* shown = app->scenes().overlay();
  ASSERT_NE(shown, nullptr);
  app->tweens().cancel(&shown->view());
  EXPECT_EQ(gCalls.back(), "pop.show.did");
  EXPECT_DOUBLE_EQ(shown->view().alpha, 1);
  // Holds the view alive past the overlay's destruction, so that isRemoved can still be asked
  // below.
  auto view = shown->view().shared_from_this();
  app->scenes().hideOverlay(engine::Effect::Fade, 300);
  app->advance(100);
  app->tweens().cancel(view.get());
  EXPECT_EQ(gCalls.back(), "pop.destroy");
  EXPECT_TRUE(view->isRemoved());
}

TEST_F(Scenes, RemovingTheSceneThatFadesInLeavesInputFree) {
  fadeIntoB(100);
  app->scenes().removeScene("b");
  EXPECT_FALSE(app->input().blocked());
  EXPECT_FALSE(app->scenes().transitioning());
  // Passes the moment the fade would have ended, in case a leftover completion blocks input again.
  app->advance(400);
  EXPECT_FALSE(app->input().blocked());
}

TEST_F(Scenes, ChangesAskedForInsideCallbacksWaitForTheCallbackToReturn) {
  app->scenes().gotoScene("a");
  gCalls.clear();
  app->timers().performWithDelay(10, [&] {
    app->scenes().gotoScene("b");
    // Being first in gCalls proves that gotoScene ran no scene callback before it returned.
    gCalls.push_back("callback returns");
  });
  app->advance(100);
  ASSERT_FALSE(gCalls.empty());
  EXPECT_EQ(gCalls.front(), "callback returns");
  EXPECT_EQ(app->scenes().currentName(), "b");
}

// A finger held down while the screen changes under it, and lifted after the fade, must not
// tap the new screen where it lifts.
TEST_F(Scenes, ATouchHeldThroughAFadeReachesNothingOfTheNewScene) {
  const engine::SceneOptions fade = fade300();
  app->scenes().gotoScene("a");
  app->touch(engine::TouchPhase::Began, 100, 100);
  app->scenes().gotoScene("b", fade);
  app->advance(400);
  // With input still blocked, an empty list below would prove nothing about the held touch.
  ASSERT_FALSE(app->input().blocked());
  auto door = engine::RectShape::create(&app->scenes().current()->view(), 100, 100);
  door->x = door->y = 100;
  std::vector<std::string> seen;
  door->addEventListener("touch", [&](const engine::Event& e) { return seen.push_back(e.text("phase")), true; });
  door->addEventListener("tap", [&](const engine::Event&) { return seen.push_back("tap"), true; });
  app->touch(engine::TouchPhase::Moved, 102, 100);
  app->touch(engine::TouchPhase::Ended, 102, 100);
  EXPECT_TRUE(seen.empty());
  // A fresh tap does reach the door, so the silence before it was due to the held finger and not
  // to a deaf listener.
  app->tap(100, 100);
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended", "tap"}));
}

TEST_F(Scenes, UnknownNamesAreLoggedAndIgnored) {
  engine::log::Capture log;
  app->scenes().gotoScene("a");
  app->scenes().gotoScene("nowhere");
  EXPECT_EQ(app->scenes().currentName(), "a");
  EXPECT_TRUE(log.contains("nowhere"));
}

TEST_F(Scenes, TopLayerStaysAboveOverlays) {
  app->scenes().gotoScene("a");
  app->scenes().showOverlay("pop");
  auto button = engine::RectShape::create(&app->topLayer(), 100, 100);
  button->x = 50;
  button->y = 50;
  bool pressed = false;
  // The assignment's value is also the listener's result, true.
  button->addEventListener("tap", [&](const engine::Event&) { return pressed = true; });
  app->tap(50, 50);  // the modal overlay would swallow it if it were in front
  EXPECT_TRUE(pressed);
  const auto& layers = app->stage().children();
  EXPECT_EQ(layers.back().get(), &app->topLayer());
}

}  // namespace
