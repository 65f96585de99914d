#pragma once
// A render context that keeps what it was asked to draw, so drawing can be checked with no
// video at all.
#include <vector>

#include "engine/display/display.h"
#include "engine/render/rendercontext.h"

namespace testing_support {

struct DrawCall {
  engine::Texture* texture;
  std::vector<engine::Vertex> vertices;
  std::vector<int> indices;
  engine::Blend blend;
};

class RecordingContext : public engine::RenderContext {
 public:
  void drawTriangles(engine::Texture* texture, std::span<const engine::Vertex> vertices, std::span<const int> indices,
                     engine::Blend blend) override {
    calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend});
  }
  std::vector<DrawCall> calls;
};

// Draws obj as the renderer would: its parents' transforms, then its own.
inline RecordingContext drawOnce(engine::DisplayObject& obj) {
  RecordingContext ctx;
  engine::DrawState parent;
  if (obj.parent()) parent.world = obj.parent()->worldTransform();
  for (auto* p = obj.parent(); p; p = p->parent()) {
    parent.alpha *= static_cast<float>(p->alpha);
    parent.tint = parent.tint * p->tint;
  }
  engine::Group::drawChild(obj, ctx, parent);
  return ctx;
}

// The centre of each quad drawn (four vertices a quad).
inline std::vector<engine::Point> quadCentres(const RecordingContext& ctx) {
  std::vector<engine::Point> out;
  for (const auto& call : ctx.calls)
    for (size_t i = 0; i + 3 < call.vertices.size(); i += 4) {
      double x = 0, y = 0;
      for (size_t k = 0; k < 4; ++k) x += call.vertices[i + k].x, y += call.vertices[i + k].y;
      out.push_back({x / 4, y / 4});
    }
  return out;
}

}  // namespace testing_support
