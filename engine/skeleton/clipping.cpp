#include "engine/skeleton/clipping.h"

#include <algorithm>
#include <cmath>

namespace engine::skeleton {

namespace {

struct P {
  float x, y;
};

P corner(const std::vector<float>& polygon, int i) {
  return {polygon[static_cast<size_t>(i) * 2], polygon[static_cast<size_t>(i) * 2 + 1]};
}

// Twice the signed area of the triangle a, b, c: above 0 when it turns counter-clockwise.
float turn(P a, P b, P c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool sameCorner(P a, P b) { return a.x == b.x && a.y == b.y; }

// p on or inside the counter-clockwise triangle a, b, c.
bool inTriangle(P p, P a, P b, P c) { return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0; }

// Convex, counter-clockwise, allowing corners that go straight on (within rounding).
bool convex(const std::vector<float>& polygon, const std::vector<int>& piece) {
  const size_t n = piece.size();
  for (size_t i = 0; i < n; ++i) {
    const P a = corner(polygon, piece[i]), b = corner(polygon, piece[(i + 1) % n]), c = corner(polygon, piece[(i + 2) % n]);
    const float lengths = std::hypot(b.x - a.x, b.y - a.y) * std::hypot(c.x - b.x, c.y - b.y);
    if (turn(a, b, c) < -1e-4f * lengths) return false;
  }
  return true;
}

// Joins two counter-clockwise pieces along an edge they share (u to v in the first, v to u
// in the second); false when they share none.
bool joinAlongSharedEdge(const std::vector<int>& first, const std::vector<int>& second, std::vector<int>& joined) {
  const size_t n = first.size(), m = second.size();
  for (size_t i = 0; i < n; ++i) {
    const int u = first[i], v = first[(i + 1) % n];
    for (size_t j = 0; j < m; ++j) {
      if (second[j] != v || second[(j + 1) % m] != u) continue;
      // First from v round to u, then the second's corners strictly between u and v.
      joined.clear();
      for (size_t k = 0; k < n; ++k) joined.push_back(first[(i + 1 + k) % n]);
      for (size_t k = 2; k < m; ++k) joined.push_back(second[(j + k) % m]);
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<int> triangulatePolygon(const std::vector<float>& polygon) {
  std::vector<int> triangles, left;
  triangulatePolygon(polygon, triangles, left);
  return triangles;
}

void triangulatePolygon(const std::vector<float>& polygon, std::vector<int>& triangles, std::vector<int>& left) {
  triangles.clear();
  const int n = static_cast<int>(polygon.size() / 2);
  if (n < 3) return;
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const P a = corner(polygon, i), b = corner(polygon, (i + 1) % n);
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  // Work counter-clockwise whatever the winding given.
  left.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) left[static_cast<size_t>(i)] = area >= 0 ? i : n - 1 - i;

  while (left.size() > 3) {
    const size_t m = left.size();
    size_t ear = m;
    for (size_t i = 0; i < m && ear == m; ++i) {
      const int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
      const P a = corner(polygon, ia), b = corner(polygon, ib), c = corner(polygon, ic);
      if (turn(a, b, c) <= 0) continue;  // a reflex or straight corner is no ear
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        const int k = left[j];
        if (k == ia || k == ib || k == ic) continue;
        const P p = corner(polygon, k);
        if (sameCorner(p, a) || sameCorner(p, b) || sameCorner(p, c)) continue;
        empty = !inTriangle(p, a, b, c);
      }
      if (empty) ear = i;
    }
    if (ear == m) {
      // No ear: what is left is straight or crosses itself. Cutting a corner off anyway
      // keeps the walk finite; a straight one adds no area and is dropped.
      ear = 0;
      for (size_t i = 0; i < m; ++i) {
        const P a = corner(polygon, left[(i + m - 1) % m]), b = corner(polygon, left[i]), c = corner(polygon, left[(i + 1) % m]);
        if (turn(a, b, c) > 0) {
          ear = i;
          break;
        }
      }
    }
    const int ia = left[(ear + m - 1) % m], ib = left[ear], ic = left[(ear + 1) % m];
    if (turn(corner(polygon, ia), corner(polygon, ib), corner(polygon, ic)) > 0)
      triangles.insert(triangles.end(), {ia, ib, ic});
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (turn(corner(polygon, left[0]), corner(polygon, left[1]), corner(polygon, left[2])) > 0)
    triangles.insert(triangles.end(), {left[0], left[1], left[2]});
}

bool Clipper::begin(const std::vector<float>& polygon) {
  active_ = false;
  pieceCount_ = 0;
  pieceCorners_.clear();
  pieceEnds_.clear();
  const size_t corners = polygon.size() / 2;
  if (corners < 3 || corners > kMaxCorners) return false;
  triangulatePolygon(polygon, triangles_, left_);
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    if (pieceCount_ == pieces_.size()) pieces_.emplace_back();
    pieces_[pieceCount_++].assign(triangles_.begin() + static_cast<std::ptrdiff_t>(i),
                                  triangles_.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  // Greedy merging: whenever two pieces sharing an edge make a convex piece, they become one.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieceCount_ && !merged; ++i) {
      for (size_t j = i + 1; j < pieceCount_ && !merged; ++j) {
        if (!joinAlongSharedEdge(pieces_[i], pieces_[j], joined_) || !convex(polygon, joined_)) continue;
        pieces_[i].swap(joined_);
        // The merged-away piece moves behind those in use, keeping the others' order.
        std::rotate(pieces_.begin() + static_cast<std::ptrdiff_t>(j), pieces_.begin() + static_cast<std::ptrdiff_t>(j + 1),
                    pieces_.begin() + static_cast<std::ptrdiff_t>(pieceCount_));
        --pieceCount_;
        merged = true;
      }
    }
  }
  for (size_t p = 0; p < pieceCount_; ++p) {
    for (int k : pieces_[p]) {
      pieceCorners_.push_back(polygon[static_cast<size_t>(k) * 2]);
      pieceCorners_.push_back(polygon[static_cast<size_t>(k) * 2 + 1]);
    }
    pieceEnds_.push_back(pieceCorners_.size());
  }
  active_ = true;
  return true;
}

void Clipper::clip(const std::vector<float>& positions, const std::vector<float>& uvs, const int* indices,
                   size_t indexCount) {
  outPositions_.clear();
  outUVs_.clear();
  outIndices_.clear();
  for (size_t i = 0; i + 2 < indexCount; i += 3) {
    Corner triangle[3];
    for (size_t k = 0; k < 3; ++k) {
      const size_t v = static_cast<size_t>(indices[i + k]) * 2;
      triangle[k] = {positions[v], positions[v + 1], uvs[v], uvs[v + 1]};
    }
    clipTriangle(triangle);
  }
}

void Clipper::clipTriangle(const Corner (&triangle)[3]) {
  size_t start = 0;
  for (size_t end : pieceEnds_) {
    const float* piece = pieceCorners_.data() + start;
    const size_t edges = (end - start) / 2;
    start = end;
    // Sutherland-Hodgman: keep what lies left of each edge of the counter-clockwise piece.
    polygon_.assign(std::begin(triangle), std::end(triangle));
    for (size_t e = 0; e < edges && !polygon_.empty(); ++e) {
      const P a{piece[e * 2], piece[e * 2 + 1]};
      const P b{piece[(e + 1) % edges * 2], piece[(e + 1) % edges * 2 + 1]};
      next_.clear();
      const size_t n = polygon_.size();
      for (size_t k = 0; k < n; ++k) {
        const Corner& p = polygon_[k];
        const Corner& q = polygon_[(k + 1) % n];
        const float sp = turn(a, b, {p.x, p.y}), sq = turn(a, b, {q.x, q.y});
        if (sp >= 0) next_.push_back(p);
        if ((sp >= 0) != (sq >= 0)) {
          const float t = sp / (sp - sq);
          next_.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t});
        }
      }
      polygon_.swap(next_);
    }
    // A corner of the piece on an edge of the triangle comes out twice; such twins would
    // only make triangles of no area.
    constexpr float kSame = 1e-4f;
    auto same = [](const Corner& p, const Corner& q) { return std::abs(p.x - q.x) < kSame && std::abs(p.y - q.y) < kSame; };
    polygon_.erase(std::unique(polygon_.begin(), polygon_.end(), same), polygon_.end());
    while (polygon_.size() > 1 && same(polygon_.front(), polygon_.back())) polygon_.pop_back();
    if (polygon_.size() < 3) continue;
    // The part is convex: a fan from its first corner.
    const int base = static_cast<int>(outPositions_.size() / 2);
    for (const Corner& c : polygon_) {
      outPositions_.insert(outPositions_.end(), {c.x, c.y});
      outUVs_.insert(outUVs_.end(), {c.u, c.v});
    }
    for (int k = 1; k + 1 < static_cast<int>(polygon_.size()); ++k) outIndices_.insert(outIndices_.end(), {base, base + k, base + k + 1});
  }
}

}  // namespace engine::skeleton
