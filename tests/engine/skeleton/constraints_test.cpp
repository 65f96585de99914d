#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/animationstate.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace sk = engine::skeleton;

namespace {

std::shared_ptr<sk::SkeletonData> rig(const char* name) {
  const std::string text = testing_support::readText(testing_support::fixtures() / "skeleton/constraints" / name);
  return sk::readSkeletonJson(text, nullptr).data;
}

float worldRotation(const sk::Bone& b) {
  float r = b.worldRotationX();
  if (r <= -180 + 1e-3f) r += 360;  // a half turn reads as 180
  return r;
}

// The leg: a thigh of 100 at the origin and a shin of 100 on its tip, the toe at the shin's
// tip; two-bone IK "leg" reaches for "target". The arm, 50 long, reaches for "point" with
// one-bone IK "reach" (compressing and stretching).
TEST(SkeletonIk, TwoBonesReachTheTargetBendingAsAsked) {
  constexpr float kFree = NAN;  // not worked out by hand: the toe on the target says enough
  struct Case {
    const char* name;
    float tx, ty;
    int bend = 1;
    float mix = 1, softness = 0;
    bool stretch = false;
    float hipRotation = 0, hipScale = 1, thighScale = 1, thighScaleY = 1, shinY = 0, thighShearX = 0, shinShearX = 0;
    float thigh, shin;  // world rotations
    float toeX, toeY;
    float shinAppliedY = 0;  // kept only while the thigh's scale is even and nothing stretches
  };
  // By the law of cosines, for a target at (0, 150) the thigh turns 90 - acos(0.75) =
  // 48.59 degrees and the knee opens to 180 - acos(-0.125) = 97.18, so the shin turns 82.82
  // further.
  const Case cases[] = {
      {.name = "bending positive", .tx = 100, .ty = 100, .thigh = 0, .shin = 90, .toeX = 100, .toeY = 100},
      {.name = "bending negative", .tx = 100, .ty = 100, .bend = -1, .thigh = 90, .shin = 0, .toeX = 100, .toeY = 100},
      {.name = "up", .tx = 0, .ty = 150, .thigh = 48.590f, .shin = 131.410f, .toeX = 0, .toeY = 150},
      {.name = "out of reach", .tx = 300, .ty = 0, .thigh = 0, .shin = 0, .toeX = 200, .toeY = 0},
      {.name = "stretching", .tx = 300, .ty = 0, .stretch = true, .thigh = 0, .shin = 0, .toeX = 300, .toeY = 0},
      {.name = "stretching half mixed", .tx = 300, .ty = 0, .mix = 0.5f, .stretch = true, .thigh = 0, .shin = 0,
       .toeX = 250, .toeY = 0},
      {.name = "half mixed", .tx = 100, .ty = 100, .mix = 0.5f, .thigh = 0, .shin = 45, .toeX = 170.7107f, .toeY = 70.7107f},
      // 20 short of full reach the chain slows: a target at full reach (200) draws it out to
      // 180 + 20 (1 - 0.5^2) = 195.
      {.name = "soft", .tx = 200, .ty = 0, .softness = 20, .thigh = kFree, .shin = kFree, .toeX = 195, .toeY = 0},
      {.name = "soft and stretching", .tx = 300, .ty = 0, .softness = 20, .stretch = true, .thigh = 0, .shin = 0,
       .toeX = 200, .toeY = 0},
      // Softness is a distance of the thigh's: a thigh scaled 2 slows 20 short of its reach of 400.
      {.name = "soft, scaled", .tx = 400, .ty = 0, .softness = 10, .thighScale = 2, .thigh = kFree, .shin = kFree,
       .toeX = 395, .toeY = 0},
      // In a hip turned 90 degrees and scaled 2 the target (-200, 200) is (100, 100) of the hip.
      {.name = "in a turned, scaled hip", .tx = -200, .ty = 200, .hipRotation = 90, .hipScale = 2, .thigh = 90,
       .shin = 180, .toeX = -200, .toeY = 200},
      // A thigh twice as tall as long: the shin's tip at (100 + 100 c, 200 sin t) of it reaches
      // the target for c = (2 - sqrt 40) / 6, so the thigh turns 45 - atan2(138.637, 27.924).
      {.name = "thigh of uneven scale", .tx = 100, .ty = 100, .thighScaleY = 2, .thigh = -33.612f, .shin = kFree,
       .toeX = 100, .toeY = 100},
      {.name = "folded onto the hip", .tx = 0, .ty = 0, .thigh = kFree, .shin = kFree, .toeX = 0, .toeY = 0},
      {.name = "shin off the thigh's line", .tx = 0, .ty = 150, .shinY = 20, .thigh = kFree, .shin = kFree, .toeX = 0,
       .toeY = 150, .shinAppliedY = 20},
      {.name = "stretching puts the shin on the line", .tx = 300, .ty = 0, .stretch = true, .shinY = 20, .thigh = 0,
       .shin = 0, .toeX = 300, .toeY = 0},
      // A sheared shin lies along its turned x axis; the thigh's shear is given up for the reach.
      {.name = "sheared shin", .tx = 100, .ty = 100, .shinShearX = 30, .thigh = 0, .shin = 90, .toeX = 100, .toeY = 100},
      {.name = "sheared thigh", .tx = 100, .ty = 100, .thighShearX = 30, .thigh = 0, .shin = 90, .toeX = 100, .toeY = 100},
      // Not mixed in at all, the thigh (twice as tall) and shin keep their own pose.
      {.name = "unmixed", .tx = 100, .ty = 100, .mix = 0, .thighScaleY = 2, .shinY = 20, .thigh = 0, .shin = 0,
       .toeX = 200, .toeY = 40, .shinAppliedY = 20},
  };
  auto data = rig("leg.json");
  ASSERT_TRUE(data);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sk::Skeleton skel(data);
    skel.findBone("target")->pose.x = c.tx;
    skel.findBone("target")->pose.y = c.ty;
    skel.findBone("hip")->pose.rotation = c.hipRotation;
    skel.findBone("hip")->pose.scaleX = skel.findBone("hip")->pose.scaleY = c.hipScale;
    skel.findBone("thigh")->pose.scaleX = c.thighScale;
    skel.findBone("thigh")->pose.scaleY = c.thighScale * c.thighScaleY;
    skel.findBone("shin")->pose.y = c.shinY;
    skel.findBone("thigh")->pose.shearX = c.thighShearX;
    skel.findBone("shin")->pose.shearX = c.shinShearX;
    sk::IkPose& ik = skel.findIkConstraint("leg")->pose;
    ik.bendDirection = c.bend, ik.mix = c.mix, ik.softness = c.softness, ik.stretch = c.stretch;
    skel.updateWorldTransform();
    const sk::Bone& toe = *skel.findBone("toe");
    EXPECT_NEAR(toe.worldX, c.toeX, 0.01);
    EXPECT_NEAR(toe.worldY, c.toeY, 0.01);
    if (!std::isnan(c.thigh)) {
      EXPECT_NEAR(worldRotation(*skel.findBone("thigh")), c.thigh, 0.01);
    }
    if (!std::isnan(c.shin)) {
      EXPECT_NEAR(worldRotation(*skel.findBone("shin")), c.shin, 0.01);
    }
    EXPECT_NEAR(skel.findBone("shin")->applied.y, c.shinAppliedY, 1e-4);
    EXPECT_FLOAT_EQ(skel.findBone("thigh")->pose.rotation, 0);  // the pose itself stays as animated
  }
}

TEST(SkeletonIk, OneBonePointsAtTheTargetAndScalesToReachIt) {
  struct Case {
    const char* name;
    float px, py, mix;
    float armScaleX;  // the arm's own
    bool uniform;
    float armShearX;
    float rotation, scaleX, scaleY;  // applied
  };
  const Case cases[] = {
      {"compressed to a near target", 0, 30, 1, 1, false, 0, 90, 0.6f, 1},
      {"stretched to a far one", 0, 100, 1, 1, false, 0, 90, 2, 1},
      {"stretched on both axes", 0, 100, 1, 1, true, 0, 90, 2, 2},
      {"half mixed", 0, 30, 0.5f, 1, false, 0, 45, 0.8f, 1},
      {"mirrored, pointing back", -30, 0, 1, -1, false, 0, 0, -0.6f, 1},
      {"sheared", 0, 30, 1, 1, false, 30, 60, 0.6f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = rig("leg.json");
    ASSERT_TRUE(data);
    data->ikConstraints[1].uniform = c.uniform;
    sk::Skeleton skel(data);
    skel.findBone("point")->pose.x = c.px, skel.findBone("point")->pose.y = c.py;
    skel.findBone("arm")->pose.scaleX = c.armScaleX;
    skel.findBone("arm")->pose.shearX = c.armShearX;
    skel.findIkConstraint("reach")->pose.mix = c.mix;
    skel.updateWorldTransform();
    const sk::Bone& arm = *skel.findBone("arm");
    EXPECT_NEAR(arm.applied.rotation, c.rotation, 1e-3);
    EXPECT_NEAR(arm.applied.scaleX, c.scaleX, 1e-4);
    EXPECT_NEAR(arm.applied.scaleY, c.scaleY, 1e-4);
    if (c.mix == 1) {
      const engine::Point tip = arm.localToWorld(50, 0);
      EXPECT_NEAR(tip.x, c.px, 1e-3);
      EXPECT_NEAR(tip.y, c.py, 1e-3);
    }
  }
}

TEST(SkeletonIk, KeysBlendTheMixAndSwitchTheBendAndTheSetupComesBack) {
  auto data = rig("leg.json");
  ASSERT_TRUE(data);
  sk::Skeleton skel(data);
  const sk::Animation& lift = *data->findAnimation("lift");
  const sk::IkPose& ik = skel.findIkConstraint("leg")->pose;
  lift.apply(skel, 0.5f, false);
  EXPECT_NEAR(ik.mix, 0.5, 1e-5);
  EXPECT_NEAR(ik.softness, 20, 1e-4);
  EXPECT_EQ(ik.bendDirection, 1);  // the first key's, until the next key
  skel.updateWorldTransform();
  EXPECT_NEAR(worldRotation(*skel.findBone("shin")), 45, 0.01);  // half of the reach to (100, 100)
  lift.apply(skel, 1, false);
  EXPECT_EQ(ik.bendDirection, -1);
  EXPECT_NEAR(ik.mix, 0, 1e-6);

  sk::AnimationState state(std::make_shared<sk::AnimationStateData>());
  state.setAnimation(0, lift, false);
  state.update(0.25);
  state.apply(skel);
  EXPECT_NEAR(ik.mix, 0.75, 1e-5);
  state.setAnimation(0, *data->findAnimation("still"), false);
  state.update(0.1);
  state.apply(skel);
  EXPECT_FLOAT_EQ(ik.mix, 1);
  EXPECT_FLOAT_EQ(ik.softness, 0);
}

// The follower (at (0, 50), turned 20 degrees) moves toward the leader (at (50, 0), turned 60
// and twice as long); the tip, 10 along the follower, comes with it.
TEST(SkeletonTransformConstraint, EachModeMovesTheFollowerByItsMixes) {
  struct Mix {  // what is not named does not move
    float rotate = 0, x = 0, y = 0, scaleX = 0, scaleY = 0, shearY = 0;
  };
  struct Case {
    const char* name;
    bool local = false, relative = false;
    float offsetRotation = 0, offsetX = 0, leaderShearY = 0;
    Mix mix;
    float rotation = 20, x = 0, y = 50, scaleX = 1, shearY = 0;  // the follower's in the world
  };
  const Case cases[] = {
      {.name = "world: rotation", .mix = {.rotate = 1}, .rotation = 60},
      {.name = "world: half the rotation", .mix = {.rotate = 0.5f}, .rotation = 40},
      {.name = "world: half the rotation and an offset", .offsetRotation = 10, .mix = {.rotate = 0.5f}, .rotation = 45},
      {.name = "world: position", .mix = {.x = 1, .y = 1}, .x = 50, .y = 0},
      // 10 along the leader's x axis, which is twice as long: (50 + 20 cos 60, 20 sin 60).
      {.name = "world: position and an offset", .offsetX = 10, .mix = {.x = 1, .y = 1}, .x = 60, .y = 17.3205f},
      {.name = "world: half the scale", .mix = {.scaleX = 0.5f}, .scaleX = 1.5f},
      {.name = "world: shear", .leaderShearY = 30, .mix = {.shearY = 1}, .shearY = 30},
      {.name = "world: everything", .mix = {1, 1, 1, 1, 1, 1}, .rotation = 60, .x = 50, .y = 0, .scaleX = 2},
      {.name = "world relative: rotation", .relative = true, .mix = {.rotate = 1}, .rotation = 80},
      {.name = "world relative: half the position", .relative = true, .mix = {.x = 0.5f, .y = 0.5f}, .x = 25},
      {.name = "world relative: scale", .relative = true, .mix = {.scaleX = 1}, .scaleX = 2},
      {.name = "world relative: half the shear", .relative = true, .leaderShearY = 30, .mix = {.shearY = 0.5f},
       .shearY = 15},
      {.name = "local: half the rotation", .local = true, .mix = {.rotate = 0.5f}, .rotation = 40},
      {.name = "local: x only", .local = true, .mix = {.x = 1}, .x = 50},
      {.name = "local: shear", .local = true, .leaderShearY = 30, .mix = {.shearY = 1}, .shearY = 30},
      {.name = "local relative: half the rotation", .local = true, .relative = true, .mix = {.rotate = 0.5f},
       .rotation = 50},
      {.name = "local relative: half the scale", .local = true, .relative = true, .mix = {.scaleX = 0.5f}, .scaleX = 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = rig("follow.json");
    ASSERT_TRUE(data);
    sk::TransformConstraintData& d = data->transformConstraints[0];
    d.local = c.local, d.relative = c.relative, d.offsetRotation = c.offsetRotation, d.offsetX = c.offsetX;
    data->bones[static_cast<size_t>(data->findBone("leader"))].shearY = c.leaderShearY;
    sk::Skeleton skel(data);
    const Mix& m = c.mix;
    skel.findTransformConstraint("copy")->mix = {m.rotate, m.x, m.y, m.scaleX, m.scaleY, m.shearY};
    skel.updateWorldTransform();
    sk::Bone& follower = *skel.findBone("follower");
    EXPECT_NEAR(follower.worldRotationX(), c.rotation, 1e-3);
    EXPECT_NEAR(follower.worldX, c.x, 1e-3);
    EXPECT_NEAR(follower.worldY, c.y, 1e-3);
    EXPECT_NEAR(follower.worldScaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(std::atan2(follower.d, follower.b) * 180 / M_PI, c.rotation + 90 + c.shearY, 1e-3);  // the y axis
    const engine::Point tip = follower.localToWorld(10, 0);
    EXPECT_NEAR(skel.findBone("tip")->worldX, tip.x, 1e-3);
    EXPECT_NEAR(skel.findBone("tip")->worldY, tip.y, 1e-3);
    // The applied pose read back makes the same world transform again.
    const sk::Bone moved = follower;
    skel.updateWorld(follower);
    for (auto [got, want] : {std::pair{follower.a, moved.a}, {follower.b, moved.b}, {follower.c, moved.c},
                             {follower.d, moved.d}, {follower.worldX, moved.worldX}, {follower.worldY, moved.worldY}})
      EXPECT_NEAR(got, want, 1e-4);
  }
}

TEST(SkeletonTransformConstraint, KeysBlendTheMixes) {
  auto data = rig("follow.json");
  ASSERT_TRUE(data);
  sk::Skeleton skel(data);
  data->findAnimation("turn")->apply(skel, 0.5f, false);
  EXPECT_NEAR(skel.findTransformConstraint("copy")->mix.rotate, 0.5, 1e-5);
  skel.updateWorldTransform();
  EXPECT_NEAR(skel.findBone("follower")->worldRotationX(), 40, 1e-3);
  skel.setToSetupPose();
  EXPECT_FLOAT_EQ(skel.findTransformConstraint("copy")->mix.rotate, 0);
}

TEST(SkeletonConstraints, ApplyInTheirOrderAndOnlyWithTheSkinTheyNeed) {
  // "look" turns the leader to the aim below it (-90 degrees); "copy" hands the leader's
  // rotation to the follower. Looking first, the follower copies the turned leader.
  struct Case {
    int lookOrder;
    bool copyNeedsSkin;
    const char* skin;
    float follower;
  };
  const Case cases[] = {{0, false, "", -90}, {2, false, "", 60}, {0, true, "", 20}, {0, true, "copying", -90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lookOrder) + " " + c.skin);
    auto data = rig("follow.json");
    ASSERT_TRUE(data);
    data->ikConstraints[0].order = c.lookOrder;
    data->transformConstraints[0].skinRequired = c.copyNeedsSkin;
    sk::Skeleton skel(data);
    EXPECT_TRUE(skel.setSkin(c.skin));
    skel.findIkConstraint("look")->pose.mix = 1;
    skel.findTransformConstraint("copy")->mix.rotate = 1;
    skel.updateWorldTransform();
    EXPECT_NEAR(skel.findBone("leader")->worldRotationX(), -90, 1e-3);
    EXPECT_NEAR(skel.findBone("follower")->worldRotationX(), c.follower, 1e-3);
  }
}

TEST(SkeletonConstraints, MixesOfCurrentAndOlderFiles) {
  struct Case {
    const char* fields;
    sk::TransformMix mix;
  };
  const Case cases[] = {
      {"", {1, 1, 1, 1, 1, 1}},
      // y takes x's mix, and scale y scale x's, unless given.
      {R"("mixRotate": 0.5, "mixX": 0.3, "mixScaleX": 0.2, "mixShearY": 0,)", {0.5f, 0.3f, 0.3f, 0.2f, 0.2f, 0}},
      {R"("mixX": 0.3, "mixY": 0.7, "mixScaleX": 0.2, "mixScaleY": 0.9,)", {1, 0.3f, 0.7f, 0.2f, 0.9f, 1}},
      {R"("rotateMix": 0.5, "translateMix": 0.25, "scaleMix": 0, "shearMix": 0.75,)", {0.5f, 0.25f, 0.25f, 0, 0, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string json = std::string(R"({"bones": [{"name": "a"}, {"name": "b"}],
        "transform": [{"name": "t", "bones": ["b"], )") + c.fields + R"( "target": "a"}],
        "animations": {"m": {"transform": {"t": [{)" + c.fields + R"( "time": 0}]}}}})";
    auto data = sk::readSkeletonJson(json, nullptr).data;
    ASSERT_TRUE(data);
    const sk::TransformConstraintData& d = data->transformConstraints[0];
    EXPECT_EQ((std::vector<float>{d.mixRotate, d.mixX, d.mixY, d.mixScaleX, d.mixScaleY, d.mixShearY}),
              (std::vector<float>{c.mix.rotate, c.mix.x, c.mix.y, c.mix.scaleX, c.mix.scaleY, c.mix.shearY}));
    const sk::Timeline& keys = data->findAnimation("m")->timelines[0];
    EXPECT_EQ(keys.values, (std::vector<float>{c.mix.rotate, c.mix.x, c.mix.y, c.mix.scaleX, c.mix.scaleY, c.mix.shearY}));
  }
  // IK: a positive bend unless told otherwise.
  auto data = sk::readSkeletonJson(R"({"bones": [{"name": "a"}, {"name": "b", "parent": "a"}],
      "ik": [{"name": "i", "bones": ["b"], "target": "a"}, {"name": "j", "bones": ["b"], "target": "a",
      "bendPositive": false, "mix": 0.5, "softness": 3, "compress": true, "stretch": true, "uniform": true}]})",
                                   nullptr).data;
  ASSERT_TRUE(data);
  const sk::IkConstraintData& i = data->ikConstraints[0];
  const sk::IkConstraintData& j = data->ikConstraints[1];
  EXPECT_EQ(i.bendDirection, 1);
  EXPECT_FLOAT_EQ(i.mix, 1);
  EXPECT_FALSE(i.compress || i.stretch || i.uniform);
  EXPECT_EQ(j.bendDirection, -1);
  EXPECT_FLOAT_EQ(j.mix, 0.5f);
  EXPECT_FLOAT_EQ(j.softness, 3);
  EXPECT_TRUE(j.compress && j.stretch && j.uniform);
}

TEST(SkeletonConstraints, BadConstraintsAreLeftOutWithALine) {
  struct Case {
    const char* json;
    const char* line;
  };
  const Case cases[] = {
      {R"("ik": [{"name": "gone", "bones": ["a"], "target": "nobody"}])", "IK constraint gone is left out"},
      {R"("ik": [{"name": "skip", "bones": ["a", "c"], "target": "b"}])", "IK constraint skip is left out"},
      {R"("ik": [{"name": "three", "bones": ["a", "b", "c"], "target": "a"}])", "IK constraint three is left out"},
      {R"("transform": [{"name": "t", "bones": ["x"], "target": "a"}])", "Transform constraint t is left out"},
      {R"("animations": {"m": {"ik": {"none": [{"mix": 0}]}}})", "unknown IK constraint: none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    engine::log::Capture log;
    const std::string json = std::string(R"({"bones": [{"name": "a"}, {"name": "b", "parent": "a"},
        {"name": "c", "parent": "b"}], )") + c.json + "}";
    auto data = sk::readSkeletonJson(json, nullptr).data;
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.contains(c.line));
    EXPECT_TRUE(data->ikConstraints.empty());
    EXPECT_TRUE(data->transformConstraints.empty());
  }
}

}  // namespace
