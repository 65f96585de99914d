/*
 * Checks the skeletal animation runtime from its input texts to its output numbers: atlas text and
 * skeleton JSON go in, and posed bones, mesh vertices, texture coordinates and log lines are
 * compared with values worked out by hand. A typical test parses an atlas, hands it to the JSON
 * reader, builds a Skeleton on the resulting data, and poses it with an Animation directly or
 * through an AnimationState. A changed local pose reaches world positions through
 * updateWorldTransform, which poseAt and the deform tests run before reading vertices. Atlases
 * parsed here get their page images from small loaders that return textures made in memory.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/skeleton/animationstate.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/skeleton/skeletonview.h"
#include "engine/system/log.h"
#include "tests/engine/skeleton/skeletonfixture.h"
#include "tests/support/recordingcontext.h"

namespace sk = engine::skeleton;

namespace {

// The returned loader ignores the page name and makes a new blank texture on each call. It holds
// the size by value, so it can be used after this function has returned.
sk::Atlas::PageLoader blankPages(int w, int h) {
  return [w, h](const std::string&) { return engine::Texture::blank(w, h); };
}

// Both texts describe the same two regions, so one set of expectations covers both layouts. A
// field added to one text has to be added to the other in its own spelling.
TEST(SkeletonAtlas, ReadsCurrentAndOlderLayouts) {
  // Here "offsets" carries the offset and the original size together, 2, 3 and then 36, 48, where
  // the older text splits them into "offset" and "orig". Likewise "rotate: 90" and the older
  // "rotate: true" must both read as 90 degrees. The leg has no offsets, rotate or index line, so
  // it exercises the defaults.
  const char* current =
      "page.png\nsize: 200, 100\nfilter: Nearest, Nearest\npma: true\n"
      "arm\nbounds: 10, 20, 30, 40\noffsets: 2, 3, 36, 48\nrotate: 90\nindex: 4\n"
      "leg\nbounds: 50, 0, 8, 8\n";
  const char* older =
      "\npage.png\nsize: 200,100\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
      "arm\n  rotate: true\n  xy: 10, 20\n  size: 30, 40\n  orig: 36, 48\n  offset: 2, 3\n  index: 4\n"
      "leg\n  rotate: false\n  xy: 50, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n";
  for (const char* text : {current, older}) {
    SCOPED_TRACE(text);
    auto result = sk::Atlas::parse(text, blankPages(200, 100));
    ASSERT_TRUE(result.atlas);
    ASSERT_EQ(result.atlas->pages().size(), 1u);
    ASSERT_EQ(result.atlas->regions().size(), 2u);
    const sk::AtlasRegion* arm = result.atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->x, 10);
    EXPECT_EQ(arm->y, 20);
    EXPECT_EQ(arm->width, 30);
    EXPECT_EQ(arm->height, 40);
    EXPECT_EQ(arm->degrees, 90);
    EXPECT_EQ(arm->offsetX, 2);
    EXPECT_EQ(arm->offsetY, 3);
    EXPECT_EQ(arm->originalWidth, 36);
    EXPECT_EQ(arm->originalHeight, 48);
    EXPECT_EQ(arm->index, 4);
    const sk::AtlasRegion* leg = result.atlas->findRegion("leg");
    ASSERT_TRUE(leg);
    EXPECT_EQ(leg->originalWidth, 8);  // no offsets: the packed size
    EXPECT_EQ(leg->degrees, 0);
  }
  // The flags come from the page's text, not its image, so a 1 by 1 picture will do although the
  // text declares 200 by 100. "Nearest" must leave linear false.
  EXPECT_FALSE(sk::Atlas::parse(current, blankPages(1, 1)).atlas->pages()[0].linear);
  EXPECT_TRUE(sk::Atlas::parse(current, blankPages(1, 1)).atlas->pages()[0].premultipliedAlpha);
}

// Turning to straight alpha divides a colour by its alpha: 128 * 255 / 128 = 255 for the red here.
// The second pixel has alpha 0, where that division has no answer.
TEST(SkeletonAtlas, APremultipliedPageIsTurnedToStraightAlphaOnACopy) {
  // Half-transparent red stored premultiplied (128, 0, 0, 128) draws as straight (255, 0, 0, 128).
  auto stored = engine::Texture::blank(2, 1);
  // The bytes are written into the surface before parsing, since the conversion happens while the
  // atlas is parsed.
  auto* pixels = static_cast<uint8_t*>(stored->surface()->pixels);
  const uint8_t raw[8] = {128, 0, 0, 128, 0, 0, 0, 0};
  std::copy(std::begin(raw), std::end(raw), pixels);
  // The same texture is handed to both parses, so a conversion done in place would show in the
  // later check of the stored pixel and in the second atlas.
  auto shared = [stored](const std::string&) { return stored; };
  auto pma = sk::Atlas::parse("page.png\nsize: 2, 1\npma: true\nr\nbounds: 0, 0, 1, 1\n", shared);
  ASSERT_TRUE(pma.atlas);
  const SDL_Color c = pma.atlas->pages()[0].texture->pixel(0, 0);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.a, 128);
  EXPECT_EQ(stored->pixel(0, 0).r, 128);  // the loader's picture is left as it was
  // Without a pma line there is nothing to convert, and the page must hold the very texture the
  // loader returned. The comparison is of pointers, not pixels.
  auto straight = sk::Atlas::parse("page.png\nsize: 2, 1\nr\nbounds: 0, 0, 1, 1\n", shared);
  EXPECT_EQ(straight.atlas->pages()[0].texture, stored);
}

// The blank line ends the first page, so the next line is read as a new page name and not as a
// region of a.png. Regions refer to their page by its index from 0.
TEST(SkeletonAtlas, SecondPageAfterABlankLineAndAMissingPageImage) {
  const char* text = "a.png\nsize: 10, 10\none\nbounds: 0, 0, 5, 5\n\nb.png\nsize: 20, 20\ntwo\nbounds: 1, 1, 4, 4\n";
  auto ok = sk::Atlas::parse(text, blankPages(10, 10));
  ASSERT_TRUE(ok.atlas);
  ASSERT_EQ(ok.atlas->pages().size(), 2u);
  EXPECT_EQ(ok.atlas->findRegion("two")->page, 1);
  // The width is the one declared in the text, 20, although the loader's picture is 10 wide.
  EXPECT_EQ(ok.atlas->pages()[1].width, 20);

  // A loader reports a missing picture by returning null. The first page loads here, yet the whole
  // parse must give no atlas and name the page that failed.
  auto missing = sk::Atlas::parse(text, [](const std::string& name) {
    return name == "b.png" ? nullptr : engine::Texture::blank(10, 10);
  });
  EXPECT_FALSE(missing.atlas);
  EXPECT_EQ(missing.missingPage, "b.png");
}

TEST(SkeletonAtlas, RotatedRegionTextureCoordinatesTurnBack) {
  // A 4 x 2 image stored turned a quarter: it covers 2 x 4 pixels of the page at (10, 20).
  sk::AtlasPage page;
  page.width = 100, page.height = 100;
  sk::AtlasRegion r;
  // Width and height are those of the image before turning, so on the page the height runs across
  // and the width runs down. The stored bottom edge is thus 20 + 4 = 24, or 0.24 of the 100 pixel
  // page, and the right edge 10 + 2 = 12, or 0.12.
  r.x = 10, r.y = 20, r.width = 4, r.height = 2, r.degrees = 90;
  float u, v;
  r.pageUV(page, 0, 0, u, v);  // the image's top-left is the stored bottom-left
  EXPECT_FLOAT_EQ(u, 0.10f);
  EXPECT_FLOAT_EQ(v, 0.24f);
  r.pageUV(page, 1, 0, u, v);  // its top-right is the stored top-left
  EXPECT_FLOAT_EQ(u, 0.10f);
  EXPECT_FLOAT_EQ(v, 0.20f);
  r.pageUV(page, 1, 1, u, v);
  EXPECT_FLOAT_EQ(u, 0.12f);
  EXPECT_FLOAT_EQ(v, 0.20f);
}

// The Pose tests rest on this fixture, so its names, order and durations are checked here first. A
// change to the fixture that breaks them shows up in this test as well as in the pose numbers.
TEST(SkeletonJson, ReadsTheFixtureChain) {
  auto data = skeleton_fixture::chainData();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->version, "4.1.24");
  ASSERT_EQ(data->bones.size(), 3u);
  // A parent is stored as an index into the bone list: bone 2 hangs on bone 1.
  EXPECT_EQ(data->bones[2].parent, 1);
  EXPECT_FLOAT_EQ(data->bones[2].x, 100);
  ASSERT_EQ(data->slots.size(), 4u);
  EXPECT_EQ(data->slots[2].blend, sk::SlotBlend::Additive);
  EXPECT_NEAR(data->slots[2].color.a, 128 / 255.0, 1e-6);
  ASSERT_TRUE(data->defaultSkin());
  ASSERT_TRUE(data->findSkin("alt"));
  // Skins look attachments up by slot index and name; 3 is the last of the four slots.
  const sk::Attachment* mesh = data->defaultSkin()->find(3, "skin");
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->weighted);
  EXPECT_EQ(mesh->vertexCount, 4);
  ASSERT_TRUE(data->findEvent("step"));
  EXPECT_EQ(data->findEvent("step")->stringValue, "default");
  EXPECT_EQ(data->findEvent("playFX")->stringValue, "");
  ASSERT_TRUE(data->findAnimation("pose"));
  EXPECT_FLOAT_EQ(data->findAnimation("pose")->duration, 2);
  EXPECT_FLOAT_EQ(data->findAnimation("ok")->duration, 0.5);
}

// Structural errors must fail the load, while a badly typed bone field or a region absent from the
// atlas must not cost the whole skeleton.
TEST(SkeletonJson, BrokenStructureFailsAndAMissingRegionIsLeftOut) {
  struct Case {
    const char* name;
    const char* json;
    bool loads;
  };
  // In the triangle case index 7 points past three vertices, whose indices end at 2. Weighted
  // vertices are written as a bone count, then bone index, x, y and weight for each bone, so the
  // list starting 1, 9, 0, 0, 1 ties its first vertex to bone 9 of a skeleton that has one bone.
  const Case cases[] = {
      {"not json", "{ bones: ", false},
      {"no bones", R"({"bones": []})", false},
      {"unknown parent", R"({"bones": [{"name": "a", "parent": "nobody"}]})", false},
      {"slot on unknown bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", false},
      {"bone field of the wrong type", R"({"bones": [{"name": "a", "x": "far"}]})", true},
      {"mesh triangle past its vertices",
       R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": [{"name": "default",
          "attachments": {"s": {"m": {"type": "mesh", "path": "box", "uvs": [0,0,1,0,1,1],
          "vertices": [0,0,1,0,1,1], "triangles": [0,1,7]}}}}]})",
       false},
      {"weights naming an unknown bone",
       R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": [{"name": "default",
          "attachments": {"s": {"m": {"type": "mesh", "path": "box", "uvs": [0,0,1,0,1,1],
          "vertices": [1,9,0,0,1, 1,0,1,0,1, 1,0,1,1,1], "triangles": [0,1,2]}}}}]})",
       false},
      {"region missing from the atlas",
       R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "gone"}],
          "skins": [{"name": "default", "attachments": {"s": {"gone": {"width": 1, "height": 1}}}}]})",
       true},
  };
  auto atlas = skeleton_fixture::chainAtlas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::log::Capture log;
    auto result = sk::readSkeletonJson(c.json, atlas);
    // Data and error must agree: a load gives data and an empty error, a failure gives null data
    // and a message.
    EXPECT_EQ(result.data != nullptr, c.loads);
    EXPECT_EQ(result.error.empty(), c.loads);
  }
  engine::log::Capture log;
  // Index 7 is the missing region, the last entry of the table. New cases belong after it, or this
  // index has to change with them.
  auto result = sk::readSkeletonJson(cases[7].json, atlas);
  EXPECT_TRUE(log.contains("Region not found in atlas: gone"));
  sk::Skeleton skel(result.data);
  // The slot's setup attachment names the region that was left out, so the slot must come up with
  // nothing to show and not with a dangling name.
  EXPECT_EQ(skel.slots()[0].attachment, nullptr);
}

// ---- Pose math ------------------------------------------------------------------------

class Pose : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use data and
  // skel without checking them again.
  void SetUp() override {
    data = skeleton_fixture::chainData();
    ASSERT_TRUE(data);
    skel = std::make_unique<sk::Skeleton>(data);
  }
  // Returning to the setup pose first makes every sample independent of the one before, and the
  // world transforms come last because they are computed from the local pose that apply writes.
  // The animation must exist in the fixture, as the lookup is dereferenced at once. Times past the
  // end hold the last keys.
  void poseAt(const char* animation, float time) {
    skel->setToSetupPose();
    data->findAnimation(animation)->apply(*skel, time, false);
    skel->updateWorldTransform();
  }
  std::shared_ptr<sk::SkeletonData> data;
  std::unique_ptr<sk::Skeleton> skel;
};

TEST_F(Pose, SetupPoseChainsTheBones) {
  // The reference stays valid while the bone is recalculated, so the same variable shows the
  // position before and after. The first two checks also show that a newly built skeleton has its
  // world transforms ready.
  const sk::Bone& lower = *skel->findBone("lower");
  EXPECT_FLOAT_EQ(lower.worldX, 100);
  EXPECT_FLOAT_EQ(lower.worldY, 0);
  skel->findBone("upper")->pose.rotation = 90;
  // Setting the local rotation moves nothing by itself; this call carries it down to the child.
  // Lower sits 100 along upper's x axis, so a quarter turn takes it from (100, 0) to (0, 100).
  skel->updateWorldTransform();
  EXPECT_NEAR(lower.worldX, 0, 1e-4);
  EXPECT_NEAR(lower.worldY, 100, 1e-4);
  EXPECT_NEAR(lower.worldRotationX(), 90, 1e-4);
}

TEST_F(Pose, RotateTranslateAndScaleKeysAtSampledTimes) {
  // At 0.5 s: upper turned 45 degrees (half way along its symmetric ease) and scaled
  // (1.5, 0.75); lower moved by (10, -5) in upper's frame.
  poseAt("pose", 0.5f);
  const sk::Bone& upper = *skel->findBone("upper");
  const sk::Bone& lower = *skel->findBone("lower");
  EXPECT_NEAR(upper.pose.rotation, 45, 1e-3);
  EXPECT_NEAR(upper.pose.scaleX, 1.5, 1e-5);
  EXPECT_NEAR(upper.pose.scaleY, 0.75, 1e-5);
  EXPECT_NEAR(lower.pose.x, 110, 1e-4);
  EXPECT_NEAR(lower.pose.y, -5, 1e-4);
  // Upper's x axis is 1.5 long and its y axis 0.75, both turned 45 degrees, giving (1.06066,
  // 1.06066) and (-0.53033, 0.53033). Lower's local (110, -5) then lands at 116.6726 + 2.6517
  // across and 116.6726 - 2.6517 up.
  EXPECT_NEAR(lower.worldX, 119.32427, 1e-3);
  EXPECT_NEAR(lower.worldY, 114.02097, 1e-3);
  EXPECT_NEAR(upper.worldScaleX(), 1.5, 1e-5);
}

TEST_F(Pose, BezierAndSteppedCurves) {
  // For example, 0.25 s gives 90 * 0.0625 * 2.5 = 14.0625. The pair 1.99 and 2 brackets the jump
  // of the stepped key, and 3 lies past the last key, where its 0 must hold.
  struct Case {
    float time, rotation;
  };
  // The bezier's handles sit at a third and two thirds of the segment's time, so its value
  // is 90 s^2 (3 - 2 s) of the time fraction s; then 90 holds (stepped) until the last key.
  const Case cases[] = {{0, 0}, {0.25f, 14.0625f}, {0.5f, 45}, {0.75f, 75.9375f}, {1, 90},
                        {1.5f, 90}, {1.99f, 90}, {2, 0}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    poseAt("pose", c.time);
    EXPECT_NEAR(skel->findBone("upper")->pose.rotation, c.rotation, 0.02);
  }
}

TEST_F(Pose, WeightedMeshVertexFollowsBothBones) {
  poseAt("pose", 0.5f);
  std::vector<float> v;
  // The vertices come back as x, y pairs in one flat list, so vertex i is at 2i and 2i + 1, and
  // four vertices make eight floats.
  skel->worldVertices(*skel->findSlot("meshSlot"), v);
  ASSERT_EQ(v.size(), 8u);
  // Vertex 1: half at (100, -5) in upper's frame, half at (0, -5) in lower's.
  EXPECT_NEAR(v[2], 115.3468, 1e-3);
  // Upper's point lands at (108.718, 103.414) and lower's at (121.976, 111.369). With half the
  // weight on each, the vertex is their midpoint, (115.347, 107.392).
  EXPECT_NEAR(v[3], 107.3918, 1e-3);
  // Vertex 2 is lower's alone: (50, 5) in its frame.
  const sk::Bone& lower = *skel->findBone("lower");
  const engine::Point p = lower.localToWorld(50, 5);
  EXPECT_NEAR(v[4], p.x, 1e-3);
  EXPECT_NEAR(v[5], p.y, 1e-3);
}

TEST_F(Pose, RegionCornersStretchTheImageAlongTheBone) {
  std::vector<float> v;
  skel->worldVertices(*skel->findSlot("upperSlot"), v);
  // 100 x 20 centred at (50, 0) of upper: top-left, top-right, bottom-right, bottom-left.
  const float expected[8] = {0, 10, 100, 10, 100, -10, 0, -10};
  ASSERT_EQ(v.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], expected[i], 1e-4) << i;
  const sk::Attachment* box = skel->findSlot("upperSlot")->attachment;
  // Texture coordinates follow the same corner order as the vertices: index 0 is the u of the
  // top-left, 2 the u of the top-right and 5 the v of the bottom-right.
  EXPECT_FLOAT_EQ(box->uvs[0], 0);
  EXPECT_FLOAT_EQ(box->uvs[2], 0.5f);  // 32 of the page's 64 pixels
  EXPECT_FLOAT_EQ(box->uvs[5], 1);
}

// The two samples lie on either side of the attachment and draw order changes. Colour is blended
// between keys, while attachment and order switch at a key.
TEST_F(Pose, SlotColourAttachmentAndDrawOrderKeys) {
  poseAt("looks", 0.25f);
  EXPECT_NE(skel->findSlot("lowerSlot")->attachment, nullptr);
  EXPECT_NEAR(skel->findSlot("upperSlot")->color.r, 0.75, 1e-5);
  EXPECT_EQ(skel->drawOrder(), (std::vector<int>{0, 1, 2, 3}));
  poseAt("looks", 0.75f);
  EXPECT_EQ(skel->findSlot("lowerSlot")->attachment, nullptr);
  EXPECT_NEAR(skel->findSlot("upperSlot")->color.a, 0.25, 1e-5);
  // The list holds slot indices in drawing order: slot 0 has moved behind 1 and 2 in the list, and
  // slot 3 has kept its place.
  EXPECT_EQ(skel->drawOrder(), (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(Pose, SkinsAttachmentsAndSetupPose) {
  const sk::Attachment* plainTip = skel->findSlot("lowerSlot")->attachment;
  ASSERT_TRUE(plainTip);
  // Changing the skin must also replace what a slot is showing now when the new skin has its own
  // version, without a separate setAttachment call.
  EXPECT_TRUE(skel->setSkin("alt"));
  const sk::Attachment* altTip = skel->findSlot("lowerSlot")->attachment;
  ASSERT_TRUE(altTip);
  EXPECT_NE(altTip, plainTip);
  EXPECT_FLOAT_EQ(altTip->height, 30);
  EXPECT_EQ(skel->getAttachment("upperSlot", "box"), skel->findSlot("upperSlot")->attachment);  // from default
  // An unknown skin is refused and the current one stays in force, which the next check confirms.
  EXPECT_FALSE(skel->setSkin("nope"));
  EXPECT_EQ(skel->skin()->name, "alt");

  EXPECT_TRUE(skel->setAttachment("lowerSlot", ""));
  EXPECT_EQ(skel->findSlot("lowerSlot")->attachment, nullptr);
  // An unknown attachment and an unknown slot are both reported by the return value.
  EXPECT_FALSE(skel->setAttachment("lowerSlot", "nothing"));
  EXPECT_FALSE(skel->setAttachment("noslot", "tip"));
  skel->findSlot("upperSlot")->color = {0, 0, 0, 0};
  // Setup attachments are looked up through the skin in use, so the slot returns to the alt skin's
  // tip and not to the default one it had at the start.
  skel->setSlotsToSetupPose();
  EXPECT_EQ(skel->findSlot("lowerSlot")->attachment, altTip);
  EXPECT_EQ(skel->findSlot("upperSlot")->color, (engine::Color{1, 1, 1, 1}));
}

TEST(SkeletonPose, InheritanceOfRotationAndScale) {
  // A parent turned 90 degrees and scaled 2; each child sits 10 along the parent's x axis.
  const char* json = R"({"bones": [{"name": "root"},
      {"name": "parent", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": 2},
      {"name": "normal", "parent": "parent", "x": 10},
      {"name": "onlyTranslation", "parent": "parent", "x": 10, "inherit": "onlyTranslation"},
      {"name": "noRotationOrReflection", "parent": "parent", "x": 10, "inherit": "noRotationOrReflection"},
      {"name": "noScale", "parent": "parent", "x": 10, "transform": "noScale"},
      {"name": "noScaleOrReflection", "parent": "parent", "x": 10, "inherit": "noScaleOrReflection"},
      {"name": "mirror", "parent": "root", "scaleX": -1},
      {"name": "mirroredNoScale", "parent": "mirror", "inherit": "noScale", "scaleX": 3}]})";
  // The JSON has no skins, so there is nothing to find in an atlas and null is enough.
  auto data = sk::readSkeletonJson(json, nullptr).data;
  ASSERT_TRUE(data);
  sk::Skeleton skel(data);
  struct Case {
    const char* bone;
    float rotation, scaleX;
  };
  // Each row gives the world rotation and x scale left after the mode has dropped its share of the
  // parent's 90 degrees and scale of 2. The position is the same for all five: 10 along a turned
  // axis of length 2 is (0, 20).
  const Case cases[] = {{"normal", 90, 2},          {"onlyTranslation", 0, 1}, {"noRotationOrReflection", 0, 2},
                        {"noScale", 90, 1},         {"noScaleOrReflection", 90, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    const sk::Bone& b = *skel.findBone(c.bone);
    EXPECT_NEAR(b.worldRotationX(), c.rotation, 1e-3);
    EXPECT_NEAR(b.worldScaleX(), c.scaleX, 1e-4);
    EXPECT_NEAR(b.worldX, 0, 1e-4);  // the position always follows the whole parent
    EXPECT_NEAR(b.worldY, 20, 1e-4);
  }
  // The child's own scale of 3 is kept and takes the sign of the parent's -1, so its x axis is -3
  // long.
  const sk::Bone& mirrored = *skel.findBone("mirroredNoScale");
  EXPECT_NEAR(mirrored.a, -3, 1e-4);  // keeps the parent's mirror, not its scale
  EXPECT_NEAR(mirrored.d, 1, 1e-4);
}

TEST(SkeletonPose, TrimmedRegionKeepsItsPlaceInTheOriginalImage) {
  // 10 x 20 packed pixels of a 20 x 30 image, 5 from its left and 2 from its bottom.
  auto atlas = sk::Atlas::parse("p.png\nsize: 64, 64\ntrim\nbounds: 0, 0, 10, 20\noffsets: 5, 2, 20, 30\n",
                                blankPages(64, 64));
  // The attachment "wide" finds its image through "path" and shares the region "trim" with slot a,
  // so two sizes of one trimmed region can be compared.
  const char* json = R"({"bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root", "attachment": "trim"},
      {"name": "b", "bone": "root", "attachment": "wide"}],
      "skins": [{"name": "default", "attachments": {"a": {"trim": {"width": 20, "height": 30, "rotation": 90}},
      "b": {"wide": {"path": "trim", "x": 100, "width": 40, "height": 30}}}}]})";
  auto data = sk::readSkeletonJson(json, std::move(atlas.atlas)).data;
  ASSERT_TRUE(data);
  sk::Skeleton skel(data);
  std::vector<float> v;
  skel.worldVertices(*skel.findSlot("b"), v);
  // Twice as wide: the packed part spans x -10..10 around the attachment's centre, y -13..7.
  const float wide[8] = {90, 7, 110, 7, 110, -13, 90, -13};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(v[i], wide[i], 1e-4) << i;
  skel.worldVertices(*skel.findSlot("a"), v);
  // At its natural size the 20 by 30 image is centred on the bone, so its left is -10 + 5 = -5 and
  // its packed top -15 + 2 + 20 = 7. A quarter turn takes (x, y) to (-y, x), hence (-7, -5).
  EXPECT_NEAR(v[0], -7, 1e-4);  // top-left (-5, 7) turned a quarter
  EXPECT_NEAR(v[1], -5, 1e-4);
}

// ---- Sequences, durations and what the runtime leaves out -----------------------------

TEST(SkeletonSequence, EachModePlaysTheFramesFromTheKeysIndex) {
  struct Case {
    sk::SequenceMode mode;
    int index;
    std::vector<int> frames;  // shown 0, 0.1, ... 0.7 s after the key, a frame each 0.1 s
  };
  using M = sk::SequenceMode;
  // Ping-pong over 4 frames repeats after 2 * 4 - 2 = 6 steps, as the end frames are not shown
  // twice: step 6 is frame 0 again and step 7 frame 1. The reverse modes with index 0 begin at the
  // last frame and count down.
  const Case cases[] = {
      {M::Hold, 2, {2, 2, 2, 2, 2, 2, 2, 2}},
      {M::Once, 0, {0, 1, 2, 3, 3, 3, 3, 3}},
      {M::Loop, 0, {0, 1, 2, 3, 0, 1, 2, 3}},
      {M::Loop, 1, {1, 2, 3, 0, 1, 2, 3, 0}},
      {M::PingPong, 0, {0, 1, 2, 3, 2, 1, 0, 1}},
      {M::OnceReverse, 0, {3, 2, 1, 0, 0, 0, 0, 0}},
      {M::LoopReverse, 0, {3, 2, 1, 0, 3, 2, 1, 0}},
      {M::PingPongReverse, 0, {3, 2, 1, 0, 1, 2, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    std::vector<int> shown;
    for (int step = 0; step < 8; ++step) shown.push_back(sk::sequenceFrame({c.mode, c.index, 0.1f}, step * 0.1f, 4));
    EXPECT_EQ(shown, c.frames);
  }
  EXPECT_EQ(sk::sequenceFrame({M::Loop, 0, 0}, 5, 4), 0);  // no delay: the key's frame holds
  // With a single frame the ping-pong cycle would be 2 * 1 - 2 = 0 steps, which leaves no
  // remainder to take, so this case has to come out as frame 0 on its own terms.
  EXPECT_EQ(sk::sequenceFrame({M::PingPong, 0, 0.1f}, 0.5f, 1), 0);
}

// A wing of three frames named by number and a leaf mesh of two frames numbered by index,
// each frame in its own place on the page so its texture coordinates tell which one shows.
constexpr const char* kSequenceAtlas =
    "p.png\nsize: 64, 64\n"
    "wing01\nbounds: 0, 0, 8, 8\nwing02\nbounds: 16, 0, 8, 8\nwing03\nbounds: 32, 0, 8, 8\n"
    "leaf\nbounds: 0, 32, 8, 8\nindex: 0\nleaf\nbounds: 16, 32, 8, 8\nindex: 1\n";
// The wing's "start" of 1 and two digits give the names wing01 to wing03, while "setup" counts
// frames from 0, so 1 means wing02. "still" leaves out both and begins at wing01. The leaf's
// regions share one name and are told apart by their index. Left edges at 0, 16 and 32 of 64
// pixels give u values of 0, 0.25 and 0.5.
constexpr const char* kSequenceJson = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "wing", "bone": "root", "attachment": "wing"}, {"name": "leaf", "bone": "root", "attachment": "leaf"}],
    "skins": [{"name": "default", "attachments": {
      "wing": {"wing": {"width": 8, "height": 8, "sequence": {"count": 3, "start": 1, "digits": 2, "setup": 1}},
               "still": {"path": "wing", "width": 8, "height": 8, "sequence": {"count": 3, "digits": 2}}},
      "leaf": {"leaf": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "vertices": [0, 0, 8, 0, 8, 8], "triangles": [0, 1, 2],
               "sequence": {"count": 2, "start": 0}}}}}],
    "animations": {"flap": {
      "slots": {"wing": {"attachment": [{"name": "wing"}, {"time": 2, "name": "still"}, {"time": 3, "name": "wing"}]}},
      "attachments": {"default": {
        "wing": {"wing": {"sequence": [{"mode": "loop", "delay": 0.5}]}},
        "leaf": {"leaf": {"sequence": [{"time": 1, "mode": "once", "index": 1}]}}}}},
      "rest": {}}})";

TEST(SkeletonSequence, FramesAreFoundByTheirNumberAndTheTimelinePlaysThem) {
  engine::log::Capture log;
  auto atlas = sk::Atlas::parse(kSequenceAtlas, blankPages(64, 64));
  auto data = sk::readSkeletonJson(kSequenceJson, std::move(atlas.atlas)).data;
  ASSERT_TRUE(data);
  EXPECT_FALSE(log.contains("Region not found"));
  // The skeleton is held by a shared pointer because the view created further down draws the same
  // one that is posed here.
  auto posed = std::make_shared<sk::Skeleton>(data);
  sk::Skeleton& skel = *posed;
  sk::Slot& wing = *skel.findSlot("wing");
  sk::Slot& leaf = *skel.findSlot("leaf");
  ASSERT_TRUE(wing.attachment && leaf.attachment);
  ASSERT_EQ(wing.attachment->frames.size(), 3u);
  ASSERT_EQ(leaf.attachment->frames.size(), 2u);
  // The first u coordinate identifies the frame. A slot without a frame gives -1, which lies
  // outside the range of texture coordinates and so cannot be taken for one.
  auto shown = [](const sk::Slot& s) { return s.frame() ? s.frame()->uvs[0] : -1.0f; };
  EXPECT_FLOAT_EQ(shown(wing), 0.25f);  // the setup frame, wing02
  EXPECT_FLOAT_EQ(wing.attachment->uvs[0], 0.25f);
  EXPECT_FLOAT_EQ(shown(leaf), 0);

  struct Step {
    float time, wingU, leafU;
  };
  // Wing: loop from frame 0, half a second each; from 2 s "still", another sequence of the
  // same images that the wing's keys leave at its setup frame (wing01), and back at 3 s.
  // Leaf: its setup frame until its key at 1 s shows frame 1.
  const Step steps[] = {{0, 0, 0}, {0.6f, 0.25f, 0}, {1.2f, 0.5f, 0.25f}, {1.6f, 0, 0.25f}, {2.7f, 0, 0.25f}, {3.2f, 0, 0.25f}};
  const sk::Animation& flap = *data->findAnimation("flap");
  // The steps run forward on one pose with no reset between them. At 1.2 s the wing has passed two
  // delays of 0.5 s and shows frame 2; at 1.6 s it has passed three and wraps to frame 0; at 3.2 s
  // it has passed six, which is frame 0 again.
  for (const Step& st : steps) {
    SCOPED_TRACE(st.time);
    flap.apply(skel, st.time, false);
    EXPECT_FLOAT_EQ(shown(wing), st.wingU);
    EXPECT_FLOAT_EQ(shown(leaf), st.leafU);
  }
  skel.setSlotsToSetupPose();
  EXPECT_FLOAT_EQ(shown(wing), 0.25f);
  // Shown again after another attachment, a sequence starts from its setup frame.
  wing.sequenceIndex = 2;
  EXPECT_TRUE(skel.setAttachment("wing", "still"));
  // The index of 2 set above must not survive the trip through "still", or wing03 would show in
  // place of the setup frame.
  EXPECT_TRUE(skel.setAttachment("wing", "wing"));
  EXPECT_FLOAT_EQ(shown(wing), 0.25f);

  // Played on a track, the frame is drawn; an animation without the keys puts the setup
  // frame back.
  sk::AnimationState state(std::make_shared<sk::AnimationStateData>());
  state.setAnimation(0, flap, true);
  // The track is advanced first and then applied: update moves its time, and apply writes the pose
  // for that time.
  state.update(1.2);
  state.apply(skel);
  auto view = engine::SkeletonView::create(nullptr, posed);
  testing_support::RecordingContext ctx;
  view->draw(ctx, engine::DrawState{});
  // Both slots use the same page and go out in one draw call. The wing's four corners fill
  // vertices 0 to 3, so the leaf's begin at 4.
  ASSERT_EQ(ctx.calls.size(), 1u);
  EXPECT_FLOAT_EQ(ctx.calls[0].vertices[0].u, 0.5f);  // wing03
  EXPECT_FLOAT_EQ(ctx.calls[0].vertices[4].u, 0.25f);  // the leaf's frame 1
  // "rest" has no timelines, so nothing in it sets a frame; the return to the setup frames has to
  // come from the state as flap leaves the track.
  state.setAnimation(0, *data->findAnimation("rest"), true);
  state.update(0.1);
  state.apply(skel);
  EXPECT_FLOAT_EQ(shown(wing), 0.25f);
  EXPECT_FLOAT_EQ(shown(leaf), 0);
}

// A count of 3 with no start asks for fly1, fly2 and fly3, of which the atlas has the first. The
// two absent frames must share one log line that names fly2 and counts the other.
TEST(SkeletonSequence, AFrameMissingFromTheAtlasShowsNothingAndIsNamedOnce) {
  engine::log::Capture log;
  auto atlas = sk::Atlas::parse("p.png\nsize: 64, 64\nfly1\nbounds: 0, 0, 8, 8\n", blankPages(64, 64));
  auto data = sk::readSkeletonJson(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "fly"}],
      "skins": [{"name": "default", "attachments": {"s": {"fly": {"sequence": {"count": 3}}}}}]})",
                                   std::move(atlas.atlas)).data;
  ASSERT_TRUE(data);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[SPINE] - Region not found in atlas: fly2 and 1 more frames of fly"}));
  sk::Skeleton skel(data);
  sk::Slot& s = *skel.findSlot("s");
  ASSERT_TRUE(s.attachment);
  EXPECT_TRUE(s.frame()->page);
  s.sequenceIndex = 2;
  // The frame list keeps its full length, so later indices stay right. A missing frame is an entry
  // with a null page and not a null frame.
  EXPECT_FALSE(s.frame()->page);
}

// The keys name things this skeleton lacks, such as the constraints and the bone "ghost", and
// still count: a looping animation would otherwise wrap too early.
TEST(SkeletonJson, AnAnimationLastsUntilItsLastKeyOfAnyTimeline) {
  struct Case {
    const char* name;
    const char* more;  // further timelines beside the root's rotation keyed to 1 s
    float duration;
  };
  const Case cases[] = {
      {"bones only", "", 1},
      {"IK keys", R"(, "ik": {"reach": [{"mix": 1}, {"time": 1.5, "mix": 0}]})", 1.5f},
      {"path keys", R"(, "path": {"tail": {"position": [{"time": 1.75, "value": 1}]}})", 1.75f},
      {"physics keys", R"(, "physics": {"hair": {"wind": [{"time": 3, "value": 2}]}})", 3},
      {"a bone left out", R"(, "ghost": {"rotate": [{"time": 2}]})", 2},
      {"deform keys", R"(, "attachments": {"default": {"s": {"m": {"deform": [{"time": 1.25}]}}}})", 1.25f},
      {"events", R"(, "events": [{"time": 2.5, "name": "ping"}])", 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::log::Capture log;
    // Extra bone keys must go inside the "bones" object, before its closing brace, while the other
    // timelines follow after it. The case is recognised by its name, so the two strings have to be
    // kept the same.
    const bool boneTimeline = std::string(c.name) == "a bone left out";
    const std::string json =
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "events": {"ping": {}},
            "animations": {"a": {"bones": {"root": {"rotate": [{"value": 0}, {"time": 1, "value": 9}]})" +
        std::string(boneTimeline ? c.more : "") + "}" + (boneTimeline ? "" : c.more) + "}}}";
    auto data = sk::readSkeletonJson(json, nullptr).data;
    ASSERT_TRUE(data) << json;
    EXPECT_FLOAT_EQ(data->findAnimation("a")->duration, c.duration);
  }
}

TEST(SkeletonJson, OneLineNamesWhatTheRuntimeLeavesOut) {
  const char* json = R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
      "slots": [{"name": "s", "bone": "root", "dark": "000000"}],
      "ik": [{"name": "reach", "bones": ["arm"], "target": "root"}],
      "transform": [{"name": "copy", "bones": ["arm"], "target": "root"}],
      "path": [{"name": "tail", "bones": ["arm"], "target": "s"}], "physics": [{"name": "hair", "bone": "arm"},
      {"name": "cape", "bone": "arm"}],
      "skins": [{"name": "default", "attachments": {"s": {"mask": {"type": "clipping", "vertexCount": 3,
        "vertices": [0, 0, 1, 0, 0, 1]}}}}],
      "animations": {"a": {"bones": {"arm": {"inherit": [{"inherit": "noScale"}]}},
        "attachments": {"default": {"s": {"mask": {"deform": [{"time": 1}]}}}}}}})";
  engine::log::Capture log;
  ASSERT_TRUE(sk::readSkeletonJson(json, nullptr).data);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  // Searching backwards from position 0 can match at the very start alone, which makes this a test
  // of the line's beginning.
  EXPECT_EQ(line.rfind("[SPINE] - This skeleton uses what the runtime leaves out", 0), 0u) << line;
  for (const char* named : {"path constraints (tail)", "physics constraints (hair, cape)", "two-colour tint (s)",
                            "inheritance keys (a)"})
    EXPECT_NE(line.find(named), std::string::npos) << named;
  // These are plain substring searches over the whole line, so the names given to constraints,
  // slots and animations in the JSON must not contain one of these words.
  for (const char* applied : {"IK", "transform", "clipping", "deform"})
    EXPECT_EQ(line.find(applied), std::string::npos) << applied;

  // The line logged above holds the words searched for next, so it has to be cleared before the
  // fixture is loaded.
  log.clear();
  ASSERT_TRUE(skeleton_fixture::chainData());  // only what the runtime reads
  EXPECT_FALSE(log.contains("leaves out"));
}

// ---- Deform keys ----------------------------------------------------------------------

// A triangle mesh on the root (and a copy of it linked to it), and a weighted triangle whose
// first vertex hangs on an arm turned a quarter. Deform keys move vertex 1 of the triangle
// by (10, 0) and the weighted vertex 0 by (0, 5) in the arm's frame.
std::string deformJson(const char* version, bool olderSection) {
  // The offset counts floats, not vertices: 2 skips the x and y of vertex 0, so the pair moves
  // vertex 1. A key without vertices stands for no deform.
  const std::string triKeys = R"([{"time": 0}, {"time": 1, "offset": 2, "vertices": [10, 0]}])";
  // The stepped first key holds no deform right up to 1 s, where triKeys would already be half way
  // at 0.5 s.
  const std::string snapKeys = R"([{"time": 0, "curve": "stepped"}, {"time": 1, "offset": 2, "vertices": [10, 0]}])";
  // With its first key at 1 s, this timeline must leave the mesh alone before then. The pair
  // belongs to the first bone influence of vertex 0 and is measured in the arm's frame.
  const std::string boundKeys = R"([{"time": 1, "vertices": [0, 5]}])";
  // Older files put the keys straight under the attachment in a "deform" section; current ones
  // nest them under "deform" inside "attachments". Both forms close their own braces, so the
  // caller adds just the brace that ends the animation.
  auto section = [&](const std::string& tri, const std::string& bound) {
    if (olderSection)
      return R"("deform": {"default": {"flat": {"tri": )" + tri + R"(}, "bound": {"weighted": )" + bound + "}}}";
    return R"("attachments": {"default": {"flat": {"tri": {"deform": )" + tri + R"(}}, "bound": {"weighted": {"deform": )" +
           bound + "}}}}";
  };
  return std::string(R"({"skeleton": {"spine": ")") + version + R"("},
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "rotation": 90}],
      "slots": [{"name": "flat", "bone": "root", "attachment": "tri"}, {"name": "bound", "bone": "root", "attachment": "weighted"}],
      "skins": [{"name": "default", "attachments": {
        "flat": {"tri": {"type": "mesh", "path": "box", "uvs": [0, 0, 1, 0, 0, 1], "vertices": [0, 0, 10, 0, 0, 10], "triangles": [0, 1, 2]},
                 "other": {"type": "mesh", "path": "box", "uvs": [0, 0, 1, 0, 0, 1], "vertices": [0, 0, 10, 0, 0, 10], "triangles": [0, 1, 2]},
                 "copy": {"type": "linkedmesh", "path": "tip", "parent": "tri"},
                 "still": {"type": "linkedmesh", "path": "tip", "parent": "tri", "timelines": false, "deform": false}},
        "bound": {"weighted": {"type": "mesh", "path": "box", "uvs": [0, 0, 1, 0, 0, 1],
                  "vertices": [1, 1, 0, 0, 1, 2, 0, 10, 0, 0.5, 1, 10, 0, 0.5, 1, 0, 0, 10, 1], "triangles": [0, 1, 2]}}}}],
      "animations": {"bend": {)" + section(triKeys, boundKeys) + R"(}, "snap": {)" + section(snapKeys, boundKeys) +
         R"(}, "rest": {}}})";
}

TEST(SkeletonDeform, KeysMoveVerticesOfTheAttachmentShown) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "older files" : "current files");
    auto data = sk::readSkeletonJson(deformJson(older ? "3.8.99" : "4.1.24", older), skeleton_fixture::chainAtlas()).data;
    ASSERT_TRUE(data);
    sk::Skeleton skel(data);
    const sk::Animation& bend = *data->findAnimation("bend");
    std::vector<float> v;
    // The world transforms are refreshed on each read, and v is refilled with the slot's vertices,
    // so a point is returned by value and stays good after the next call.
    auto vertexAt = [&](const char* slot, int i) {
      skel.updateWorldTransform();
      skel.worldVertices(*skel.findSlot(slot), v);
      return engine::Point{v[static_cast<size_t>(i) * 2], v[static_cast<size_t>(i) * 2 + 1]};
    };
    struct Step {
      const char* animation;
      float time;
      float triX;                // vertex 1 of the triangle, setup at (10, 0)
      float boundX, boundY;      // weighted vertex 0, setup at (0, 0)
    };
    // At 0.5 s bend has moved the triangle by half of 10, to 15. At 1 s the weighted vertex moves
    // by (0, 5) in the arm's frame, which the arm's quarter turn makes (-5, 0) in the world. Time
    // 2 checks that the last key holds.
    const Step steps[] = {{"bend", 0, 10, 0, 0},    {"bend", 0.5f, 15, 0, 0}, {"bend", 1, 20, -5, 0},
                          {"bend", 2, 20, -5, 0},   {"snap", 0.5f, 10, 0, 0}, {"snap", 1, 20, -5, 0}};
    for (const Step& st : steps) {
      SCOPED_TRACE(std::string(st.animation) + " " + std::to_string(st.time));
      skel.setToSetupPose();
      data->findAnimation(st.animation)->apply(skel, st.time, false);
      EXPECT_NEAR(vertexAt("flat", 1).x, st.triX, 1e-4);
      EXPECT_NEAR(vertexAt("flat", 1).y, 0, 1e-4);
      EXPECT_NEAR(vertexAt("bound", 0).x, st.boundX, 1e-4);
      EXPECT_NEAR(vertexAt("bound", 0).y, st.boundY, 1e-4);
    }
    // Another mesh drops the deform and takes none; a linked mesh that follows its parent's
    // keys takes them, one that does not stays as set up.
    struct Shown {
      const char* attachment;
      float triX;
    };
    // The first apply leaves tri's deform on the slot, so the swap has something to drop. The
    // second apply then shows whether the keys reach the new attachment: 20 if they do, the setup
    // 10 if not.
    for (const Shown& sh : {Shown{"other", 10}, Shown{"copy", 20}, Shown{"still", 10}}) {
      SCOPED_TRACE(sh.attachment);
      skel.setToSetupPose();
      bend.apply(skel, 1, false);
      ASSERT_TRUE(skel.setAttachment("flat", sh.attachment));
      bend.apply(skel, 1, false);
      EXPECT_NEAR(vertexAt("flat", 1).x, sh.triX, 1e-4);
    }
  }
}

TEST(SkeletonDeform, TracksBlendDeformsAndAnEndedAnimationTakesThemAway) {
  auto data = sk::readSkeletonJson(deformJson("4.1.24", false), skeleton_fixture::chainAtlas()).data;
  ASSERT_TRUE(data);
  sk::Skeleton skel(data);
  sk::AnimationState state(std::make_shared<sk::AnimationStateData>());
  std::vector<float> v;
  // The pose is not reset between readings, so a deform that disappears was taken away by the
  // state itself. Index 2 is the x of vertex 1, set up at 10.
  auto triX = [&] {
    state.apply(skel);
    skel.updateWorldTransform();
    skel.worldVertices(*skel.findSlot("flat"), v);
    return v[2];
  };
  state.setAnimation(0, *data->findAnimation("bend"), false);
  state.update(1);
  EXPECT_NEAR(triX(), 20, 1e-4);
  // The last argument is the blend time. After 0.1 of 0.4 s the old deform keeps 10 * 0.75 = 7.5,
  // which gives 17.5; a further 0.4 s takes the blend past its end and the vertex back to 10.
  state.setAnimation(0, *data->findAnimation("rest"), false, 0.4f);
  state.update(0.1);  // a quarter of the blend out: three quarters of the full 10
  EXPECT_NEAR(triX(), 17.5, 1e-3);
  state.update(0.4);
  EXPECT_NEAR(triX(), 10, 1e-4);
  // On a track above, the deform blends from what the track below left: snap, half blended
  // in, holds its first key (no offset) over bend's full 10.
  state.setAnimation(0, *data->findAnimation("bend"), false);
  state.update(1);
  state.setAnimation(1, *data->findAnimation("snap"), false, 0.4f);
  state.update(0.2);
  // Bend has played past its last key and holds its 10. Snap's offset of 0 at half strength gives
  // 10 * 0.5 + 0 * 0.5 = 5, added to the setup 10.
  EXPECT_NEAR(triX(), 15, 1e-3);
}

}  // namespace
