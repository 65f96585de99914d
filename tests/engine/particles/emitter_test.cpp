/*
 * Runs particle emitters on a headless runtime and checks how many particles live, where they are
 * and what is drawn as simulated milliseconds pass. definition() lays a test's overrides over a
 * small base definition and parses the result, Emitter::create() builds an emitter from it, and
 * app->advance() then emits and ages particles. Results are read from liveParticles() and
 * particleViews(), or from the quads that drawOnce() records where screen position, colour or
 * blending matters. The expected counts rest on a rate of maxParticles / particleLifespan, which
 * with the base values is 50 / 0.5 = 100 particles a second.
 */
#include "engine/particles/emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/support/recordingcontext.h"
#include "tests/support/testing.h"

using engine::Emitter;
using engine::EmitterDefinition;
using engine::Point;
using testing_support::HeadlessApp;

namespace {

// The parameter takes a braced list of pairs, which nlohmann::json turns into an object. A plain
// {} becomes a null value, whose items() is empty, so the base definition stays as it is.
EmitterDefinition definition(nlohmann::json overrides) {
  // A duration of -1 emits without end, and speed 0 leaves particles where they are born, so a
  // test that needs an ending or motion has to override these.
  nlohmann::json j = {{"maxParticles", 50},  {"particleLifespan", 0.5}, {"duration", -1},
                      {"speed", 0},          {"startParticleSize", 10}, {"textureFileName", "dot.png"}};
  // An override with the same key replaces the base value, and a new key is added beside it.
  for (auto& [k, v] : overrides.items()) j[k] = v;
  auto d = EmitterDefinition::fromJson(j);
  EXPECT_TRUE(d.has_value());
  return *d;
}

// The rate is 300 / 0.5 = 600 a second, so 0.1 s of emission gives about 60 particles. The last
// are born near 0.1 s and live 0.5 s, which is why the count is unchanged at 0.3 s and must be
// zero at 0.6 s.
TEST(Emitter, BurstEndsByItselfAndItsParticlesDie) {
  HeadlessApp app;
  auto e = Emitter::create(nullptr, definition({{"duration", 0.1}, {"maxParticles", 300}}), nullptr);
  app->advance(100);
  EXPECT_GT(e->liveParticles(), 0);
  EXPECT_EQ(e->state(), Emitter::State::Stopped);
  const int afterBurst = e->liveParticles();
  app->advance(200);
  EXPECT_EQ(e->liveParticles(), afterBurst);  // nothing new once the burst is over
  app->advance(300);                          // 0.6 s in all
  EXPECT_EQ(e->liveParticles(), 0);
}

TEST(Emitter, RateFollowsMaxParticlesOverLifespan) {
  HeadlessApp app;
  // 60 particles over 2 s: 30 a second, so about 30 after one second and never above 60.
  auto e = Emitter::create(nullptr, definition({{"maxParticles", 60}, {"particleLifespan", 2.0}}), nullptr);
  app->advance(1000);
  EXPECT_NEAR(e->liveParticles(), 30, 1);
  // Six seconds is three lifespans, so births and deaths balance by now. The lower bound of 58
  // leaves room for particles that died in a frame before their successors were born.
  app->advance(5000);
  EXPECT_LE(e->liveParticles(), 60);
  EXPECT_GE(e->liveParticles(), 58);
}

TEST(Emitter, StopLetsLiveParticlesFinishAndStartEmitsAgain) {
  HeadlessApp app;
  auto e = Emitter::create(nullptr, definition({}), nullptr);
  app->advance(1000);
  const int live = e->liveParticles();
  ASSERT_GT(live, 0);
  e->stop();
  app->advance(100);
  EXPECT_GT(e->liveParticles(), 0);
  // Of the roughly 50 particles alive at the stop, about a fifth reach the end of their 0.5 s
  // within these 100 ms. The next 500 ms outlast even the youngest one.
  EXPECT_LT(e->liveParticles(), live);
  app->advance(500);
  EXPECT_EQ(e->liveParticles(), 0);
  e->start();
  app->advance(200);
  EXPECT_GT(e->liveParticles(), 0);
}

// The times are chosen so that index 0 stays the same particle: it is at most 200 ms old at the
// pause and 300 ms at the last check, still under its 500 ms life. If paused time counted towards
// age, the 1000 ms in between would kill all of them.
TEST(Emitter, PauseFreezesParticlesUntilStart) {
  HeadlessApp app;
  auto e = Emitter::create(nullptr, definition({{"speed", 100}}), nullptr);
  app->advance(200);
  e->pause();
  const auto before = e->particleViews();
  app->advance(1000);
  const auto after = e->particleViews();
  ASSERT_EQ(before.size(), after.size());
  ASSERT_FALSE(before.empty());
  EXPECT_DOUBLE_EQ(before[0].position.x, after[0].position.x);
  e->start();
  app->advance(100);
  EXPECT_NE(e->particleViews()[0].position.x, before[0].position.x);
}

// Definitions measure angles and gravity with y pointing up, while the screen's y points down.
// Angle 90 therefore moves towards smaller y, and gravityy -400 towards larger y. yCoordFlipped
// turns the vertical sense round.
TEST(Emitter, AngleGravityAndRotationFollowTheDesignerFrame) {
  struct Case {
    const char* what;
    nlohmann::json overrides;
    double rotation;
    Point expectedDirection;  // of the mean motion on screen
  };
  const Case cases[] = {
      {"angle 90 goes up", {{"angle", 90}, {"speed", 100}}, 0, {0, -1}},
      {"angle 0 goes right", {{"angle", 0}, {"speed", 100}}, 0, {1, 0}},
      {"rotation turns emission clockwise", {{"angle", 0}, {"speed", 100}}, 90, {0, 1}},
      {"negative gravity falls", {{"gravityy", -400}}, 0, {0, 1}},
      {"flipped y: angle 90 goes down", {{"angle", 90}, {"speed", 100}, {"yCoordFlipped", 1}}, 0, {0, 1}},
  };
  for (const auto& c : cases) {
    HeadlessApp app;
    auto parent = engine::Group::create();
    auto e = Emitter::create(parent.get(), definition(c.overrides), nullptr);
    e->x = 100;
    e->y = 100;
    e->rotation = c.rotation;
    // Shorter than the 0.5 s lifespan, so no particle has died and the mean covers everything
    // emitted so far.
    app->advance(300);
    const auto centres = testing_support::quadCentres(testing_support::drawOnce(*e));
    ASSERT_FALSE(centres.empty()) << c.what;
    // Summing the offsets from the emitter at (100, 100) and dividing by their length gives a unit
    // vector, so the expected directions hold whatever the distance travelled. The check on len
    // keeps a motionless cloud from dividing by zero.
    double mx = 0, my = 0;
    for (auto& p : centres) mx += p.x - 100, my += p.y - 100;
    const double len = std::hypot(mx, my);
    ASSERT_GT(len, 0) << c.what;
    EXPECT_NEAR(mx / len, c.expectedDirection.x, 0.05) << c.what;
    EXPECT_NEAR(my / len, c.expectedDirection.y, 0.05) << c.what;
  }
}

TEST(Emitter, RadialAccelerationPushesAwayFromTheEmitterNotFromTheBirthPlace) {
  HeadlessApp app;
  auto e = Emitter::create(nullptr,
                           definition({{"radialAcceleration", 400}, {"sourcePositionVariancex", 40},
                                       {"particleLifespan", 2}}),
                           nullptr);
  app->advance(300);
  // Stopping first means no births between the two snapshots, and the 2 s life means no deaths, so
  // index i is the same particle in both and the sizes must match.
  e->stop();
  const auto before = e->particleViews();
  app->advance(300);
  const auto after = e->particleViews();
  ASSERT_EQ(before.size(), after.size());
  int outward = 0;
  // From rest, an acceleration of 400 over 0.3 s covers 400 * 0.09 / 2 = 18 units, so even a
  // particle born just before the stop clears the margin of 1. The absolute values let particles
  // on either side of the emitter count as moving outward.
  for (size_t i = 0; i < before.size(); ++i)
    outward += std::abs(after[i].position.x) > std::abs(before[i].position.x) + 1;
  EXPECT_EQ(outward, static_cast<int>(before.size()));
}

TEST(Emitter, WorldSpaceParticlesStayWhenTheEmitterMoves) {
  for (bool absolute : {false, true}) {
    HeadlessApp app;
    auto parent = engine::Group::create();
    auto e = Emitter::create(parent.get(), definition({{"absolutePosition", absolute}, {"particleLifespan", 5}}),
                             nullptr);
    e->x = 100;
    app->advance(500);
    // With emission ended, a 5 s life and speed 0, the first quad belongs to one motionless
    // particle in both drawings. Any shift comes from moving the emitter: 400 - 100 = 300 when
    // particles follow it, 0 when they keep their world position.
    e->stop();
    const double before = testing_support::quadCentres(testing_support::drawOnce(*e))[0].x;
    e->x = 400;
    app->advance(100);
    const double after = testing_support::quadCentres(testing_support::drawOnce(*e))[0].x;
    EXPECT_NEAR(after - before, absolute ? 0 : 300, 1e-6) << "absolutePosition " << absolute;
  }
}

TEST(Emitter, ParentsScaleAlphaAndTintApplyToWhatItDraws) {
  HeadlessApp app;
  auto parent = engine::Group::create();
  parent->xScale = parent->yScale = 2;
  parent->alpha = 0.5;
  auto e = Emitter::create(parent.get(), definition({{"blendFuncDestination", 1}}), nullptr);
  app->advance(100);
  auto ctx = testing_support::drawOnce(*e);
  ASSERT_EQ(ctx.calls.size(), 1u);
  const auto& v = ctx.calls[0].vertices;
  EXPECT_EQ(ctx.calls[0].blend, engine::Blend::Additive);
  EXPECT_NEAR(std::abs(v[2].x - v[0].x), 20, 1e-3);  // size 10 under scale 2
  EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
  // Live particles do not count towards the emitter's own box, which stays empty although
  // something was drawn.
  EXPECT_TRUE(e->contentBox().width() == 0 && e->contentBox().height() == 0);
}

// One particle shrinks its radius from 100 to 0 in 1 s, so it is near 90 after 0.1 s and near 50
// after 0.5 s, more than 30 closer. It also turns 180 degrees a second, so the distance from the
// origin is compared rather than x or y.
TEST(Emitter, RadialModeCirclesItsOriginFromMaxToMinRadius) {
  HeadlessApp app;
  auto e = Emitter::create(
      nullptr,
      definition({{"emitterType", 1}, {"maxRadius", 100}, {"minRadius", 0}, {"rotatePerSecond", 180}, {"maxParticles", 1},
                  {"particleLifespan", 1.0}}),
      nullptr);
  app->advance(100);
  ASSERT_EQ(e->liveParticles(), 1);
  const auto p0 = e->particleViews()[0].position;
  app->advance(400);
  const auto p1 = e->particleViews()[0].position;
  EXPECT_LT(std::hypot(p1.x, p1.y), std::hypot(p0.x, p0.y) - 30);
  EXPECT_GT(std::hypot(p0.x, p0.y), 80);
}

TEST(Emitter, ParticlesShorterThanAFrameDoNotStallTheFrame) {
  HeadlessApp app;
  // The rates are 10000 / 1e-300 = 1e304 and 10000 / 0.001 = 1e7 a second. Going through births
  // one by one would never finish for the first and would mean a million in 100 ms for the second,
  // so emission must bound its work per frame.
  for (double life : {1e-300, 0.001}) {
    auto e = Emitter::create(nullptr, definition({{"particleLifespan", life}, {"maxParticles", 10000}}), nullptr);
    app->advance(100);
    EXPECT_EQ(e->liveParticles(), 0) << life;
  }
}

// An inert emitter has no definition, yet it must take the same calls as a real one, including
// removal, without emitting.
TEST(Emitter, InertEmitterIsSafeAndNeverEmits) {
  HeadlessApp app;
  auto parent = engine::Group::create();
  auto e = Emitter::createInert(parent.get());
  e->start();
  e->x = 50;
  app->advance(500);
  EXPECT_EQ(e->liveParticles(), 0);
  EXPECT_TRUE(e->inert());
  e->pause();
  e->stop();
  e->removeSelf();
  app->advance(100);
}

TEST(Emitter, RemovalEndsItsFrameWork) {
  HeadlessApp app;
  auto parent = engine::Group::create();
  auto inParent = Emitter::create(parent.get(), definition({}), nullptr);
  std::weak_ptr<Emitter> weak;
  {
    auto e = Emitter::create(parent.get(), definition({}), nullptr);
    weak = e;
    // Lets the emitter run some frames first, so that its frame work is active when it is removed.
    app->advance(200);
    e->removeSelf();
  }
  EXPECT_TRUE(weak.expired());  // its frame work holds no reference
  parent->removeSelf();
  app->advance(200);
  EXPECT_EQ(inParent->liveParticles(), 0);
  // The handle is still held here, but the emitter ended along with its parent, so start() must
  // not bring it back.
  inParent->start();
  app->advance(200);
  EXPECT_EQ(inParent->liveParticles(), 0);
}

TEST(Emitter, SameSeedSameParticles) {
  // Each run gets a fresh runtime with the same seed. An angleVariance of 180 makes the direction
  // depend on random numbers, and at 100 particles a second about 30 are alive after 300 ms, so
  // index 3 exists.
  auto run = [] {
    engine::RuntimeOptions options;
    options.seed = 42;
    HeadlessApp app(options);
    auto e = Emitter::create(nullptr, definition({{"speed", 100}, {"angleVariance", 180}}), nullptr);
    app->advance(300);
    return e->particleViews()[3].position;
  };
  const Point a = run(), b = run();
  EXPECT_DOUBLE_EQ(a.x, b.x);
  EXPECT_DOUBLE_EQ(a.y, b.y);
}

TEST(EmitterDefinition, ReadsTheDesignerFields) {
  struct Case {
    const char* what;
    nlohmann::json json;
    bool ok;
  };
  const Case cases[] = {
      {"not an object", nlohmann::json::array({1, 2}), false},
      {"a field with text that is no number", {{"maxParticles", "many"}}, false},
      {"a texture name that is no text", {{"textureFileName", 7}}, false},
      {"numbers in quotes", {{"maxParticles", "12"}}, true},
      // Particles of endless life would never leave the emitter.
      {"infinity in quotes", {{"particleLifespanVariance", "inf"}}, false},
      {"not-a-number in quotes", {{"maxParticles", "nan"}}, false},
      {"empty object", nlohmann::json::object(), true},
  };
  for (const auto& c : cases) {
    std::string error;
    auto d = EmitterDefinition::fromJson(c.json, &error);
    EXPECT_EQ(d.has_value(), c.ok) << c.what;
    // A refused definition must also say why, through the optional error argument.
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
  auto d = EmitterDefinition::fromJson({{"maxParticles", 1e12},
                                        {"startColorRed", 0.25},
                                        {"emitterType", 1},
                                        {"absolutePosition", true},
                                        {"blendFuncSource", 1},
                                        {"blendFuncDestination", 771}});
  ASSERT_TRUE(d);
  // A count far above the limit is cut down to it, not refused.
  EXPECT_EQ(d->maxParticles, engine::kMaxParticlesPerEmitter);
  EXPECT_FLOAT_EQ(d->startColor.r, 0.25f);
  EXPECT_EQ(d->emitterType, engine::EmitterType::Radial);
  EXPECT_TRUE(d->absolutePosition);
  // Destination 771 gives Normal here, while destination 1 gives Additive in the drawing test
  // above.
  EXPECT_EQ(d->blend(), engine::Blend::Normal);
}

}  // namespace
