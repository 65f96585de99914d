#include "core/factories/spineobject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/texture.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::newSpineObject;
using pawlette::SpineObjectOptions;
using pawlette::SpineObjectPtr;
using testing_support::HeadlessApp;

namespace {

engine::RuntimeOptions fixtureRuntime(engine::Video video = engine::Video::None) {
  engine::RuntimeOptions o;
  o.resources = testing_support::fixtures() / "skeleton";
  o.video = video;
  return o;
}

SpineObjectOptions chain(engine::Group* parent = nullptr) {
  SpineObjectOptions o;
  o.skeletonFile = "characters/chain.json";
  o.imagesPath = "characters/";
  o.parent = parent;
  return o;
}

// Records every "spine" event of an object as "phase animation[ data=text]".
struct SpineLog {
  explicit SpineLog(const SpineObjectPtr& object) {
    object->addEventListener("spine", [this](const engine::Event& e) {
      std::string line = e.text("phase") + " " + e.text("animationName");
      if (e.has("data")) line += " " + e.text("data") + "=" + e.text("stringValue");
      lines.push_back(line);
      EXPECT_EQ(e.name, "spine");
      EXPECT_TRUE(e.object("target"));
      return false;
    });
  }
  std::vector<std::string> lines;
};

float upperRotation(const SpineObjectPtr& o) { return o->findBone("upper")->pose.rotation; }

int activeChannels(engine::Audio& audio) {
  int n = 0;
  for (int c = 1; c <= engine::Audio::kChannels; ++c) n += audio.isActive(c) ? 1 : 0;
  return n;
}

TEST(SpineObject, IdleLoopsFromCreationAndASkeletonWithoutOneStandsStill) {
  HeadlessApp app(fixtureRuntime());
  auto object = newSpineObject(chain(&app->scenesLayer()));
  ASSERT_TRUE(object);
  EXPECT_EQ(object->type, "spineobject");
  EXPECT_EQ(object->parent(), &app->scenesLayer());
  EXPECT_EQ(object->getCurrentAnimation(), "idle");
  app->advance(250);
  EXPECT_GT(upperRotation(object), 3);  // idle turns upper towards 10 degrees by 0.5 s

  SpineObjectOptions plain;
  plain.skeletonFile = "characters/plain.json";
  plain.atlasFile = "characters/chain.atlas";
  plain.imagesPath = "characters/";
  plain.x = 30;
  plain.y = 40;
  auto still = newSpineObject(plain);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->x, 30);
  EXPECT_EQ(still->y, 40);
  EXPECT_FALSE(still->getCurrentAnimation());
  app->advance(500);
  EXPECT_FLOAT_EQ(still->findBone("arm")->pose.rotation, 30);
  // The object counts as a point at its origin for layout, whatever it draws.
  EXPECT_EQ(object->contentBox().width(), 0);
  EXPECT_GT(still->extent().width(), 30);
}

TEST(SpineObject, OneShotThenIdleQueuedWithABlend) {
  HeadlessApp app(fixtureRuntime());
  auto object = newSpineObject(chain(&app->scenesLayer()));
  ASSERT_TRUE(object);
  SpineLog log(object);
  ASSERT_TRUE(object->setAnimation(0, "ok", false, 0.3));
  ASSERT_TRUE(object->addAnimation(0, "idle", true, 0, 0.3));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start ok"}));
  app->advance(400);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start ok", "end idle"}));  // once idle has blended out
  app->advance(1200);  // the object's time runs one frame behind the app's (its first step is 0)
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start ok", "end idle", "complete ok", "start idle", "end ok",
                                                 "complete idle"}));
  EXPECT_EQ(object->getCurrentAnimation(), "idle");
}

TEST(SpineObject, WithoutAMixDurationTheChangeIsImmediateEvenAfterSetMix) {
  HeadlessApp app(fixtureRuntime());
  auto object = newSpineObject(chain(&app->scenesLayer()));
  object->setMix("idle", "ok", 0.5);
  SpineLog log(object);
  object->setAnimation(0, "ok", true);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start ok", "end idle"}));
  app->advance(100);
  EXPECT_FLOAT_EQ(upperRotation(object), 90);
}

TEST(SpineObject, UnknownAnimationsAreLoggedAndChangeNothing) {
  HeadlessApp app(fixtureRuntime());
  auto object = newSpineObject(chain(&app->scenesLayer()));
  engine::log::Capture capture;
  EXPECT_FALSE(object->setAnimation(0, "dance", true));
  EXPECT_FALSE(object->addAnimation(0, "hop", false));
  EXPECT_TRUE(capture.contains("No existing animation: dance"));
  EXPECT_TRUE(capture.contains("No existing animation: hop"));
  EXPECT_EQ(object->getCurrentAnimation(), "idle");
  EXPECT_FALSE(object->getAnimationDuration("dance"));
  EXPECT_DOUBLE_EQ(*object->getAnimationDuration("ok"), 0.5);
  // A missing delay counts as 0: hop in at the end of idle's loop.
  ASSERT_TRUE(object->addAnimation(0, "ok", false));
  app->advance(1100);
  EXPECT_EQ(object->getCurrentAnimation(), "ok");
}

TEST(SpineObject, FirstStepIsZeroAfterCreationAndAfterResume) {
  HeadlessApp app(fixtureRuntime());
  app->advance(10000);  // however long the app has run
  auto object = newSpineObject(chain(&app->scenesLayer()));
  auto entry = object->animationState()->current(0);
  app->advance(1);
  EXPECT_FLOAT_EQ(entry->trackTime, 0);
  app->advance(1);
  EXPECT_NEAR(entry->trackTime, 1 / 30.0, 1e-5);
  app->advance(200);
  const float before = entry->trackTime;
  const float pose = upperRotation(object);
  object->pause();
  app->advance(3000);
  EXPECT_FLOAT_EQ(entry->trackTime, before);
  EXPECT_FLOAT_EQ(upperRotation(object), pose);
  object->resume();
  app->advance(1);
  EXPECT_FLOAT_EQ(entry->trackTime, before);  // goes on from where it paused
  app->advance(1);
  EXPECT_NEAR(entry->trackTime, before + 1 / 30.0, 1e-5);
}

// The sound of a "playFX" event plays whether or not anybody listens to the events.
TEST(SpineObject, TimelineEventsAndPlayFxSoundOncePerEvent) {
  for (const bool listened : {true, false}) {
    SCOPED_TRACE(listened ? "listened to" : "nobody listening");
    HeadlessApp app(fixtureRuntime());
    auto object = newSpineObject(chain(&app->scenesLayer()));
    std::optional<SpineLog> log;
    if (listened) log.emplace(object);
    object->setAnimation(0, "talk", true);
    app->advance(600);
    if (log)
      EXPECT_EQ(log->lines, (std::vector<std::string>{"start talk", "end idle", "animationEvent talk step=hello",
                                                       "animationEvent talk playFX=tap"}));
    engine::Audio& audio = app->audio();
    ASSERT_EQ(activeChannels(audio), 1);  // "tap" plays once (0.5 s long)
    engine::SoundHandle tap = 0;
    for (int c = 1; c <= engine::Audio::kChannels; ++c)
      if (audio.isActive(c)) tap = audio.soundOn(c);
    app->advance(1000);  // the next loop's event plays the same loaded sound again
    EXPECT_EQ(activeChannels(audio), 1);
    for (int c = 1; c <= engine::Audio::kChannels; ++c) {
      if (audio.isActive(c)) {
        EXPECT_EQ(audio.soundOn(c), tap);
      }
    }
    object->removeSelf();
    EXPECT_FALSE(audio.isLoaded(tap));  // released with the object
  }
}

TEST(SpineObject, NothingRunsOnceAParentGroupIsRemoved) {
  HeadlessApp app(fixtureRuntime());
  auto group = engine::Group::create(&app->scenesLayer());
  auto other = engine::Group::create(&app->scenesLayer());
  auto object = newSpineObject(chain(group.get()));
  object->setAnimation(0, "talk", true);
  SpineLog log(object);
  other->insert(object);  // moving it keeps it going
  app->advance(300);
  EXPECT_EQ(log.lines.size(), 1u);
  group->insert(object);
  group->removeSelf();
  EXPECT_TRUE(object->isRemoved());
  app->advance(3000);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(activeChannels(app->audio()), 0);
  // Every operation stays safe on an ended object; removing it again does nothing.
  EXPECT_FALSE(object->setAnimation(0, "ok", false));
  EXPECT_FALSE(object->getCurrentAnimation());
  EXPECT_FALSE(object->findBone("upper"));
  object->setFillColor(1, 0, 0);
  object->removeSelf();
  object->removeSelf();
}

TEST(SpineObject, RemovingItselfFromItsOwnEventListener) {
  HeadlessApp app(fixtureRuntime());
  auto object = newSpineObject(chain(&app->scenesLayer()));
  int ended = 0;
  object->onEnd = [&](pawlette::SpineObject&) { ++ended; };
  int events = 0;
  object->addEventListener("spine", [&, weak = std::weak_ptr(object)](const engine::Event& e) {
    ++events;
    if (e.text("phase") == "animationEvent")
      if (auto o = weak.lock()) o->removeSelf();
    return false;
  });
  object->setAnimation(0, "talk", false);
  app->advance(1000);
  EXPECT_TRUE(object->isRemoved());
  EXPECT_EQ(events, 3);  // start talk, end idle, the first event; then nothing
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(activeChannels(app->audio()), 0);
  EXPECT_EQ(app->scenesLayer().numChildren(), 0);
}

// The owner lets go of its last reference from a listener that runs inside the call that
// set or queued the animation (as a hint's destroy does); the call must not outlive it.
TEST(SpineObject, DroppedByItsOwnerFromAListenerOfTheCallThatIsRunning) {
  struct Case {
    const char* phase;
    bool queue;  // addAnimation on an empty track, else setAnimation on track 0
  };
  const Case cases[] = {{"end", false}, {"start", false}, {"start", true}};
  HeadlessApp app(fixtureRuntime());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + (c.queue ? " queued" : ""));
    SpineObjectPtr owner = newSpineObject(chain(&app->scenesLayer()));
    std::weak_ptr<pawlette::SpineObject> weak = owner;
    owner->addEventListener("spine", [&owner, phase = std::string(c.phase)](const engine::Event& e) {
      // "end" is idle's, replaced by ok; "start" is ok's own.
      if (e.text("phase") == phase && owner) {
        owner->removeSelf();
        owner.reset();
      }
      return false;
    });
    pawlette::SpineObject* object = owner.get();
    // The entry would name an animation of the skeleton data that went with the object.
    const auto entry = c.queue ? object->addAnimation(1, "ok", false) : object->setAnimation(0, "ok", false);
    EXPECT_FALSE(entry);
    EXPECT_TRUE(weak.expired());
    app->advance(100);
  }
  EXPECT_EQ(app->scenesLayer().numChildren(), 0);
}

TEST(SpineObject, MissingFilesGiveNothingAndALogLine) {
  struct Case {
    const char* skeleton;
    const char* atlas;
    const char* images;
    const char* logged;
  };
  const Case cases[] = {
      {"characters/nobody.json", nullptr, "characters/", "[SPINE] - File not found: characters/nobody.json"},
      {"characters/plain.json", nullptr, "characters/", "[SPINE] - File not found: characters/plain.atlas"},
      {"characters/chain.json", nullptr, "elsewhere/", "[SPINE] - File not found: elsewhere/chain.png"},
  };
  HeadlessApp app(fixtureRuntime());
  auto parent = engine::Group::create(&app->scenesLayer());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skeleton);
    engine::log::Capture capture;
    SpineObjectOptions o;
    o.skeletonFile = c.skeleton;
    if (c.atlas) o.atlasFile = c.atlas;
    o.imagesPath = c.images;
    o.parent = parent.get();
    EXPECT_FALSE(newSpineObject(o));
    EXPECT_TRUE(capture.contains(c.logged));
  }
  EXPECT_EQ(parent->numChildren(), 0);
  app->advance(100);
}

TEST(SpineObject, SkinsAttachmentsAndFillColour) {
  HeadlessApp app(fixtureRuntime());
  auto options = chain();
  options.skin = "alt";
  auto object = newSpineObject(options);
  ASSERT_TRUE(object);
  EXPECT_FLOAT_EQ(object->findSlot("lowerSlot")->attachment->height, 30);  // the alt skin's tip
  object->setAttachment("lowerSlot", "");
  EXPECT_TRUE(object->setSkin("default"));
  EXPECT_FLOAT_EQ(object->findSlot("lowerSlot")->attachment->height, 10);  // setup attachment, default skin
  EXPECT_EQ(object->getAttachment("lowerSlot", "tip"), object->findSlot("lowerSlot")->attachment);
  engine::log::Capture capture;
  EXPECT_FALSE(object->setSkin("missing"));
  EXPECT_FALSE(object->setAttachment("lowerSlot", "wing"));
  EXPECT_TRUE(capture.contains("Attachment not found"));
  object->setFillColor(0.2, 0.4, 0.6);
  const auto& glow = object->findSlot("glow")->color;
  EXPECT_FLOAT_EQ(glow.r, 0.2f);
  EXPECT_FLOAT_EQ(glow.b, 0.6f);
  EXPECT_NEAR(glow.a, 128 / 255.0, 1e-6);  // keeps its own alpha
}

// Offscreen: the chain at (200, 200), flipped upright. Skeleton point (sx, sy) lands on
// screen at (200 + sx, 200 - sy).
TEST(SpineObject, DrawsItsSlotsInAnOffscreenFrame) {
  HeadlessApp app(fixtureRuntime(engine::Video::Offscreen));
  ASSERT_NE(app->renderer(), nullptr);
  auto options = chain(&app->scenesLayer());
  options.x = 200;
  options.y = 200;
  auto object = newSpineObject(options);
  ASSERT_TRUE(object);
  object->yScale = -1;

  auto frame = app->captureFrame();
  ASSERT_TRUE(frame);
  auto expectPixel = [&](int x, int y, int r, int g, int b) {
    const SDL_Color p = frame->pixel(x, y);
    EXPECT_NEAR(p.r, r, 12) << x << "," << y;
    EXPECT_NEAR(p.g, g, 12) << x << "," << y;
    EXPECT_NEAR(p.b, b, 12) << x << "," << y;
  };
  expectPixel(250, 207, 255, 0, 0);    // the box along upper, below the mesh
  expectPixel(250, 200, 0, 0, 255);    // the mesh in front of it
  expectPixel(340, 204, 0, 255, 0);    // the tip on lower, outside the mesh
  expectPixel(196, 200, 128, 128, 128);  // the additive half-transparent glow over black
  expectPixel(400, 400, 0, 0, 0);

  // A one-shot turns upper straight up, then idle blends back in.
  SpineLog log(object);
  object->setAnimation(0, "ok", false);
  object->addAnimation(0, "idle", true, 0, 0.3);
  app->advance(300);
  frame = app->captureFrame();
  expectPixel(207, 150, 255, 0, 0);  // the box now stands on the origin, going up the screen
  expectPixel(250, 207, 0, 0, 0);
  app->advance(1000);
  EXPECT_EQ(object->getCurrentAnimation(), "idle");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start ok", "end idle", "complete ok", "start idle", "end ok"}));

  object->pause();
  object->setToSetupPose();
  object->updateWorldTransform();
  object->alpha = 0.5;
  frame = app->captureFrame();
  expectPixel(250, 207, 128, 0, 0);  // the object's alpha reaches every slot
  if (const char* dir = std::getenv("PAWLETTE_SCREENSHOTS")) app->capture(std::filesystem::path(dir) / "spineobject.png");
}

}  // namespace
