#pragma once
// Clipping of drawn triangles to the polygon of a clipping attachment. The polygon may be
// any simple polygon, concave too: it is cut into triangles by ear clipping, the triangles
// are merged back into as few convex pieces as a greedy pass finds, and each triangle drawn
// is clipped against each piece (its parts then fanned into triangles again), with texture
// coordinates carried along.
#include <cstddef>
#include <vector>

namespace engine::skeleton {

// Triangles covering a simple polygon (x, y pairs, either winding): corner indices, three
// a triangle, each counter-clockwise. A self-crossing polygon still gives triangles, of
// what the cuts make of it. `left` is scratch space, kept by callers that cut every frame.
void triangulatePolygon(const std::vector<float>& polygon, std::vector<int>& triangles, std::vector<int>& left);
std::vector<int> triangulatePolygon(const std::vector<float>& polygon);

class Clipper {
 public:
  // The most corners a clipping polygon may have: cutting it up costs their cube.
  static constexpr size_t kMaxCorners = 128;

  // Starts clipping to the polygon (x, y pairs). One of fewer than three corners, or of
  // more than kMaxCorners, clips nothing (and begin returns false).
  bool begin(const std::vector<float>& polygon);
  void end() { active_ = false; }
  bool active() const { return active_; }

  // The parts inside the polygon of the triangles given by indices into the vertices
  // (positions and texture coordinates, x, y pairs each): new vertices and their triangles.
  void clip(const std::vector<float>& positions, const std::vector<float>& uvs, const int* indices, size_t indexCount);
  const std::vector<float>& positions() const { return outPositions_; }
  const std::vector<float>& uvs() const { return outUVs_; }
  const std::vector<int>& indices() const { return outIndices_; }

  // How many convex pieces the current polygon was cut into.
  size_t pieceCount() const { return pieceCount_; }

 private:
  struct Corner {
    float x, y, u, v;
  };
  void clipTriangle(const Corner (&triangle)[3]);

  // Everything is kept between frames, so clipping allocates only while a polygon grows.
  bool active_ = false;
  std::vector<int> triangles_, left_, joined_;
  std::vector<std::vector<int>> pieces_;  // corner indices; the first pieceCount_ are in use
  size_t pieceCount_ = 0;
  std::vector<float> pieceCorners_;  // x, y pairs of every piece, counter-clockwise, one after another
  std::vector<size_t> pieceEnds_;    // where each piece's corners end in pieceCorners_
  std::vector<Corner> polygon_, next_;
  std::vector<float> outPositions_, outUVs_;
  std::vector<int> outIndices_;
};

}  // namespace engine::skeleton
