#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/texture.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/clipping.h"
#include "engine/skeleton/skeletonjson.h"
#include "engine/skeleton/skeletonview.h"
#include "tests/support/recordingcontext.h"

namespace sk = engine::skeleton;

namespace {

float triangleArea(float ax, float ay, float bx, float by, float cx, float cy) {
  return std::abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / 2;
}

float polygonArea(const std::vector<float>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); i += 2) {
    const size_t j = (i + 2) % p.size();
    twice += static_cast<double>(p[i]) * p[j + 1] - static_cast<double>(p[j]) * p[i + 1];
  }
  return static_cast<float>(std::abs(twice) / 2);
}

// The square [0, 100] x [0, 100]; an L that leaves out its top-right quarter.
const std::vector<float> kSquare = {0, 0, 100, 0, 100, 100, 0, 100};
const std::vector<float> kL = {0, 0, 100, 0, 100, 50, 50, 50, 50, 100, 0, 100};

TEST(SkeletonClipping, PolygonsAreCutIntoTrianglesAndConvexPieces) {
  struct Case {
    const char* name;
    std::vector<float> polygon;
    size_t triangles, pieces;
    float area;
  };
  const Case cases[] = {
      {"square", kSquare, 2, 1, 10000},
      {"square given clockwise", {0, 100, 100, 100, 100, 0, 0, 0}, 2, 1, 10000},
      {"pentagon", {0, 0, 100, 0, 120, 60, 50, 100, -20, 60}, 3, 1, 0},
      {"L", kL, 4, 2, 7500},
      // A comb of three teeth: concave twice over.
      {"comb", {0, 0, 50, 0, 50, 30, 40, 30, 40, 10, 30, 10, 30, 30, 20, 30, 20, 10, 10, 10, 10, 30, 0, 30}, 10, 4,
       50 * 10 + 3 * 10 * 20},
      {"straight line", {0, 0, 50, 0, 100, 0}, 0, 0, 0},
      {"two corners", {0, 0, 10, 10}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> tris = sk::triangulatePolygon(c.polygon);
    EXPECT_EQ(tris.size() / 3, c.triangles);
    float area = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const auto corner = [&](size_t k) { return static_cast<size_t>(tris[i + k]) * 2; };
      area += triangleArea(c.polygon[corner(0)], c.polygon[corner(0) + 1], c.polygon[corner(1)], c.polygon[corner(1) + 1],
                           c.polygon[corner(2)], c.polygon[corner(2) + 1]);
    }
    EXPECT_NEAR(area, c.area > 0 ? c.area : polygonArea(c.polygon), 1e-2);
    sk::Clipper clipper;
    clipper.begin(c.polygon);
    EXPECT_EQ(clipper.pieceCount(), c.pieces);
  }
  // A polygon that crosses itself still comes apart in a bounded walk.
  EXPECT_LE(sk::triangulatePolygon({0, 0, 100, 100, 100, 0, 0, 100}).size(), 6u);
}

TEST(SkeletonClipping, TrianglesKeepWhatLiesInsideWithTheirTextureCoordinates) {
  // The square drawn as two triangles, its texture coordinates its corners / 100.
  const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
  std::vector<float> uvs;
  for (float p : kSquare) uvs.push_back(p / 100);
  struct Case {
    const char* name;
    std::vector<float> clip;
    size_t triangles;
    float area;
  };
  const Case cases[] = {
      {"a square over its top-right quarter", {50, 50, 150, 50, 150, 150, 50, 150}, 2, 2500},
      // The L comes in two pieces split along (0, 0) to its inner corner (50, 50), where the
      // square's own diagonal runs: each triangle keeps a part of four corners in one piece.
      {"the L", kL, 4, 7500},
      {"a larger square", {-10, -10, 110, -10, 110, 110, -10, 110}, 2, 10000},
      {"a square beside it", {200, 0, 300, 0, 300, 100, 200, 100}, 0, 0},
      {"a diamond inside it", {50, 10, 90, 50, 50, 90, 10, 50}, 0, 3200},  // the two halves of a diamond, cut in two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sk::Clipper clipper;
    ASSERT_TRUE(clipper.begin(c.clip));
    clipper.clip(kSquare, uvs, quad.data(), quad.size());
    const std::vector<float>& p = clipper.positions();
    const std::vector<int>& idx = clipper.indices();
    if (c.triangles) {
      EXPECT_EQ(idx.size() / 3, c.triangles);
    }
    float area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const auto at = [&](size_t k) { return static_cast<size_t>(idx[i + k]) * 2; };
      area += triangleArea(p[at(0)], p[at(0) + 1], p[at(1)], p[at(1) + 1], p[at(2)], p[at(2) + 1]);
    }
    EXPECT_NEAR(area, c.area, 1e-2);
    for (size_t i = 0; i < p.size(); i += 2) {
      EXPECT_NEAR(clipper.uvs()[i], p[i] / 100, 1e-5);  // texture coordinates move with the corners
      EXPECT_NEAR(clipper.uvs()[i + 1], p[i + 1] / 100, 1e-5);
      EXPECT_FALSE(c.clip == kL && p[i] > 50.001f && p[i + 1] > 50.001f) << "inside the L's notch";
    }
  }
}

// A mask (the square [50, 150] x [50, 150]) clips the slot after it and ends there; the slot
// after that draws whole. Both draw the box region over [0, 100] x [0, 100]; the second is
// additive, so it comes in a batch of its own.
constexpr const char* kMaskedJson = R"({"bones": [{"name": "root"}],
    "slots": [{"name": "mask", "bone": "root", "attachment": "mask"}, {"name": "inside", "bone": "root", "attachment": "box"},
              {"name": "after", "bone": "root", "attachment": "box", "blend": "additive"}],
    "skins": [{"name": "default", "attachments": {
      "mask": {"mask": {"type": "clipping", "end": "inside", "vertexCount": 4, "vertices": [50, 50, 150, 50, 150, 150, 50, 150]}},
      "inside": {"box": {"x": 50, "y": 50, "width": 100, "height": 100}},
      "after": {"box": {"x": 50, "y": 50, "width": 100, "height": 100}}}}]})";

TEST(SkeletonClipping, AClippingAttachmentClipsTheSlotsUpToItsEnd) {
  auto atlas = sk::Atlas::parse("p.png\nsize: 64, 64\nbox\nbounds: 0, 0, 32, 32\n",
                                [](const std::string&) { return engine::Texture::blank(64, 64); });
  auto data = sk::readSkeletonJson(kMaskedJson, std::move(atlas.atlas)).data;
  ASSERT_TRUE(data);
  auto view = engine::SkeletonView::create(nullptr, std::make_shared<sk::Skeleton>(data));
  testing_support::RecordingContext ctx;
  view->draw(ctx, engine::DrawState{});
  ASSERT_EQ(ctx.calls.size(), 2u);
  auto area = [](const auto& call) {
    float sum = 0;
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
      const engine::Vertex& a = call.vertices[static_cast<size_t>(call.indices[i])];
      const engine::Vertex& b = call.vertices[static_cast<size_t>(call.indices[i + 1])];
      const engine::Vertex& c = call.vertices[static_cast<size_t>(call.indices[i + 2])];
      sum += triangleArea(a.x, a.y, b.x, b.y, c.x, c.y);
    }
    return sum;
  };
  EXPECT_EQ(ctx.calls[0].indices.size(), 6u);  // two triangles, each cut to its part of the quarter
  EXPECT_NEAR(area(ctx.calls[0]), 2500, 1e-2);
  EXPECT_EQ(ctx.calls[1].indices.size(), 6u);
  EXPECT_NEAR(area(ctx.calls[1]), 10000, 1e-2);

  // The mask is no picture: neither touched nor counted in the extent.
  EXPECT_FALSE(view->hitTestLocal({125, 125}));
  EXPECT_TRUE(view->hitTestLocal({25, 25}));
  EXPECT_NEAR(view->extent().xMax, 100, 1e-4);
}

}  // namespace
