/*
 * Checks that newEmitter turns a JSON definition and optional overrides into a running emitter,
 * and gives back an inert one when the definition is unusable. Every test builds a HeadlessApp
 * first, because its resources folder is the root for definition and texture paths. Time is moved
 * on with app->advance before live particles are counted, and complaints are read from a log
 * capture opened before the call.
 */
#include "core/libs/particledesigner.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::ParticleDesigner::newEmitter;
using testing_support::HeadlessApp;

namespace {

engine::RuntimeOptions particleOptions() {
  engine::RuntimeOptions options;
  options.resources = testing_support::fixtures() / "particles";
  return options;
}

TEST(ParticleDesigner, TexturesComeFromTheParticlesFolderWhateverTheDefinitionsFolder) {
  HeadlessApp app(particleOptions());
  const auto root = testing_support::fixtures() / "particles";
  struct Case {
    const char* file;
    nlohmann::json overrides;
    const char* texture;
  };
  // The second case shows the rule: bare.json lies in resource/elsewhere, yet its dot.png is taken
  // from resource/particles. A subfolder in the texture name is kept below that folder.
  const Case cases[] = {
      {"resource/particles/burst.json", nlohmann::json::object(), "resource/particles/dot.png"},
      {"resource/elsewhere/bare.json", nlohmann::json::object(), "resource/particles/dot.png"},
      {"resource/elsewhere/nested.json", nlohmann::json::object(), "resource/particles/effects/ring.png"},
      {"resource/elsewhere/bare.json", {{"textureFileName", "effects/ring.png"}}, "resource/particles/effects/ring.png"},
  };
  for (const auto& c : cases) {
    auto e = newEmitter(c.file, c.overrides);
    ASSERT_TRUE(e) << c.file;
    EXPECT_FALSE(e->inert()) << c.file;
    EXPECT_EQ(e->texture(), engine::Texture::load(root / c.texture)) << c.file;
  }
}

TEST(ParticleDesigner, EmitsFromCreationWithTheFilesValuesAndOverrides) {
  HeadlessApp app(particleOptions());
  auto e = newEmitter("resource/particles/burst.json", {{"maxParticles", 5}});
  EXPECT_EQ(e->definition().maxParticles, 5);
  EXPECT_DOUBLE_EQ(e->definition().duration, 0.1);
  EXPECT_EQ(e->blend, engine::Blend::Additive);
  // No start() comes before this, so the particles counted next show that emission begins at
  // creation.
  app->advance(100);
  EXPECT_GT(e->liveParticles(), 0);
  EXPECT_EQ(e->parent(), nullptr);  // the caller inserts it
}

TEST(ParticleDesigner, BadDefinitionsGiveAnInertEmitterAndALogLine) {
  HeadlessApp app(particleOptions());
  const char* files[] = {"resource/particles/missing.json", "resource/particles/broken.json",
                         "resource/particles/notexture.json", "resource/particles/array.json"};
  for (const char* file : files) {
    // A new capture per file, so an earlier file's log line cannot satisfy the checks.
    engine::log::Capture log;
    auto e = newEmitter(file);
    ASSERT_TRUE(e) << file;
    EXPECT_TRUE(e->inert()) << file;
    EXPECT_TRUE(log.contains("[PARTICLE DESIGNER]")) << file;
    EXPECT_TRUE(log.contains(file)) << file;
    // A caller may treat an inert emitter like a working one: insert, start, move, stop and remove
    // all have to go through while no particle appears.
    auto parent = engine::Group::create();
    parent->insert(e);
    e->start();
    e->x = 10;
    app->advance(300);
    EXPECT_EQ(e->liveParticles(), 0) << file;
    e->stop();
    e->removeSelf();
  }
}

TEST(ParticleDesigner, ATextureNameThatLeavesTheResourcesIsRefused) {
  HeadlessApp app(particleOptions());
  engine::log::Capture log;
  auto e = newEmitter("resource/particles/burst.json", {{"textureFileName", "../../elsewhere/secret.png"}});
  // Only the texture is refused: the definition itself is usable, so the emitter is not inert,
  // just without a texture.
  EXPECT_FALSE(e->inert());
  EXPECT_EQ(e->texture(), nullptr);
  EXPECT_TRUE(log.contains("Particle texture not found"));
}

TEST(ParticleDesigner, EveryDefinitionOfThePackMakesALiveTexturedEmitter) {
  HeadlessApp app;  // the pack's own resources
  for (const char* name : {"stars", "gamecompleted", "doorkey", "water", "watercan", "leaves"}) {
    engine::log::Capture log;
    auto e = newEmitter(std::string("resource/particles/") + name + ".json");
    EXPECT_FALSE(e->inert()) << name;
    EXPECT_NE(e->texture(), nullptr) << name;
    // A definition that loads but draws a complaint fails here too.
    EXPECT_FALSE(log.contains("[PARTICLE DESIGNER]")) << name;
    app->advance(200);
    EXPECT_GT(e->liveParticles(), 0) << name;
    e->removeSelf();
  }
}

}  // namespace
