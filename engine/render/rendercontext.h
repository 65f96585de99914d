#pragma once
// What a display object draws through: textured, coloured triangles in content coordinates.
// Every drawable (images, shapes, text, skeleton meshes, particles) ends up here.
#include <span>

#include "engine/display/geometry.h"

namespace engine {

class Texture;

struct Vertex {
  float x, y;   // content coordinates, world transform already applied
  Color color;  // multiplied with the texture's pixel
  float u, v;   // texture coordinates 0..1 (ignored without a texture)
};

class RenderContext {
 public:
  virtual ~RenderContext() = default;
  // Draws triangles; indices address vertices three at a time. texture may be null (flat colour).
  virtual void drawTriangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             Blend blend) = 0;
  // Limits drawing to a rectangle of content coordinates until the matching popClip; nested
  // clips intersect. Contexts that cannot clip draw everything.
  virtual void pushClip(const Bounds& contentRect) {}
  virtual void popClip() {}
};

// What a parent hands a child when drawing: the child's world transform is
// parentWorld * child.localTransform(); alpha and tint multiply down the tree.
struct DrawState {
  Matrix world;
  float alpha = 1;
  Color tint;  // multiplied into every vertex colour
};

}  // namespace engine
