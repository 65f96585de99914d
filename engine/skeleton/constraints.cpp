#include "engine/skeleton/constraints.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {

namespace {

constexpr float kDegRad = static_cast<float>(M_PI / 180.0);

float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

float wrapRadians(float r) {
  constexpr float kPi = static_cast<float>(M_PI);
  r = std::fmod(r, 2 * kPi);
  if (r > kPi) r -= 2 * kPi;
  if (r < -kPi) r += 2 * kPi;
  return r;
}

// The way from the bone's origin to a point of the skeleton, in the axes the bone's own
// pose is given in (its parent's, as inherited): there, the bone's rotation is an angle.
// False when the parent is scaled to nothing.
bool towards(const Skeleton& skeleton, const Bone& bone, Point target, float& x, float& y) {
  float pa, pb, pc, pd;
  skeleton.parentAxes(bone, pa, pb, pc, pd);
  const float det = pa * pd - pb * pc;
  if (std::abs(det) < 1e-9f) return false;
  const float dx = static_cast<float>(target.x) - bone.worldX, dy = static_cast<float>(target.y) - bone.worldY;
  x = (pd * dx - pb * dy) / det;
  y = (pa * dy - pc * dx) / det;
  return true;
}

// A parent of uneven scale (the child's y offset then counts as 0): at parent rotation 0,
// the child's tip is at (e + a cos t, b sin t) for the child's turn t, so its squared
// distance from the parent's origin is f(c) = (a^2 - b^2) c^2 + 2 e a c + e^2 + b^2 with
// c = cos t in [-1, 1].
struct UnevenChain {
  float e, a, b;
  float reachSq(float c) const { return ((a * a - b * b) * c + 2 * e * a) * c + e * e + b * b; }
  // The ends of [-1, 1] and the turning point of f within it: where f is least and most.
  template <typename F>
  float bestOfExtremes(F better) const {
    float best = better(reachSq(-1), reachSq(1)) ? -1.0f : 1.0f;
    const float qa = a * a - b * b;
    if (std::abs(qa) > 1e-9f) {
      const float vertex = -e * a / qa;
      if (vertex > -1 && vertex < 1 && better(reachSq(vertex), reachSq(best))) best = vertex;
    }
    return best;
  }
  float farthest() const { return bestOfExtremes([](float x, float y) { return x > y; }); }
  // The c that puts the tip at distance dist: of two, the straighter chain (the larger c);
  // out of reach, the c that comes nearest.
  float reaching(float dist) const {
    const float qa = a * a - b * b, qb = 2 * e * a, qc = e * e + b * b - dist * dist;
    float found = -2;
    if (std::abs(qa) > 1e-9f) {
      const float disc = qb * qb - 4 * qa * qc;
      if (disc >= 0) {
        const float r = std::sqrt(disc);
        for (float c : {(-qb + r) / (2 * qa), (-qb - r) / (2 * qa)})
          if (c >= -1 && c <= 1) found = std::max(found, c);
      }
    } else if (std::abs(qb) > 1e-9f) {
      const float c = -qc / qb;
      if (c >= -1 && c <= 1) found = c;
    }
    if (found >= -1) return found;
    const float want = dist * dist;
    return bestOfExtremes([want](float x, float y) { return std::abs(x - want) < std::abs(y - want); });
  }
};

}  // namespace

void reachOneBone(Skeleton& skeleton, Bone& bone, Point target, bool compress, bool stretch, bool uniform, float mix) {
  float x, y;
  if (!towards(skeleton, bone, target, x, y)) return;
  BonePose& p = bone.applied;
  // The bone lies along its x axis, which is turned by its shear, and points back when
  // mirrored.
  float angle = std::atan2(y, x) / kDegRad - p.shearX;
  if (p.scaleX < 0) angle += 180;
  p.rotation += wrapDegrees(angle - p.rotation) * mix;
  const float length = bone.data.length * std::abs(p.scaleX);
  if ((compress || stretch) && length > 1e-4f) {
    const float dist = std::sqrt(x * x + y * y);
    if ((compress && dist < length) || (stretch && dist > length)) {
      const float s = (dist / length - 1) * mix + 1;
      p.scaleX *= s;
      if (uniform) p.scaleY *= s;
    }
  }
  skeleton.updateWorld(bone);
}

void reachTwoBones(Skeleton& skeleton, Bone& parent, Bone& child, Point target, int bendDirection, bool stretch,
                   bool uniform, float softness, float mix) {
  BonePose& pp = parent.applied;
  BonePose& cp = child.applied;
  float tx, ty;
  if (!towards(skeleton, parent, target, tx, ty)) return;
  const float psx = pp.scaleX, psy = pp.scaleY;
  const bool even = std::abs(std::abs(psx) - std::abs(psy)) <= 1e-4f;
  const float cy = even && !stretch ? cp.y : 0;
  // All below is in the parent's parent's axes from the parent's origin, as if the parent
  // had rotation 0: the child's origin is at v, and the child's tip, for the child's turn t
  // (rotation plus x shear), at v + (a cos t, b sin t).
  const float vx = psx * cp.x, vy = psy * cy;
  const float l1 = std::sqrt(vx * vx + vy * vy);
  if (l1 < 1e-4f) {
    // The child sits on the parent's origin: only the parent can turn toward the target.
    reachOneBone(skeleton, parent, target, false, stretch, false, mix);
    cp.y = cy;
    skeleton.updateWorld(child);
    return;
  }
  pp.shearX = pp.shearY = 0;  // the chain is solved for an unsheared parent
  const float length = child.data.length * cp.scaleX;
  const float a = length * psx, b = length * psy;
  float dist = std::sqrt(tx * tx + ty * ty);
  const UnevenChain uneven{vx, a, b};
  const float reach = even ? l1 + std::abs(a) : std::sqrt(std::max(0.0f, uneven.reachSq(uneven.farthest())));
  if (softness > 0) {
    // From `soft` short of full reach the target is drawn in along an easing curve, so the
    // chain straightens only when the target is `soft` beyond its reach.
    const float soft = softness * std::abs(psx);
    const float past = dist - (reach - soft);
    if (past > 0) {
      const float p = std::min(1.0f, past / (2 * soft)) - 1;
      dist = reach - soft + soft * (1 - p * p);
    }
  }
  float turn;  // radians
  if (even) {
    // |v + w|^2 = l1^2 + l2^2 + 2 (vx a cos t + vy b sin t) = dist^2, that is
    // l1 l2 cos(t - g) = k with g the angle of (vx a, vy b).
    const float l2 = std::abs(a), lr = l1 * l2;
    if (lr < 1e-6f) {
      turn = (cp.rotation + cp.shearX) * kDegRad;  // a child of no length reaches as it is
    } else {
      float k = (dist * dist - l1 * l1 - l2 * l2) / (2 * lr);
      // Softened, the target is never out of reach, so a soft chain does not stretch.
      if (k > 1 && stretch) {
        const float s = (dist / (l1 + l2) - 1) * mix + 1;
        pp.scaleX *= s;
        if (uniform) pp.scaleY *= s;
      }
      k = std::clamp(k, -1.0f, 1.0f);
      const float g = std::atan2(vy * b, vx * a), spread = std::acos(k);
      // Of the two ways to reach, the one bending as asked: the child turned from the
      // parent's line toward positive rotation for a positive bend.
      auto bend = [&](float t) { return (vx * b * std::sin(t) - vy * a * std::cos(t)) * static_cast<float>(bendDirection); };
      turn = bend(g + spread) >= bend(g - spread) ? g + spread : g - spread;
    }
  } else {
    const float c = uneven.reaching(dist);
    const float side = (vx * b < 0 ? -1.0f : 1.0f) * static_cast<float>(bendDirection);
    turn = std::atan2(side * std::sqrt(std::max(0.0f, 1 - c * c)), c);
  }
  const float endX = vx + a * std::cos(turn), endY = vy + b * std::sin(turn);
  const float parentRotation = (std::atan2(ty, tx) - std::atan2(endY, endX)) / kDegRad;
  pp.rotation += wrapDegrees(parentRotation - pp.rotation) * mix;
  const float childRotation = turn / kDegRad - cp.shearX;
  cp.rotation += wrapDegrees(childRotation - cp.rotation) * mix;
  cp.y = cy;
  skeleton.updateWorld(parent);
  skeleton.updateWorld(child);
}

void applyIk(Skeleton& skeleton, const IkConstraint& c) {
  const IkPose& p = c.pose;
  if (p.mix <= 0) return;
  const Bone& targetBone = skeleton.bones()[static_cast<size_t>(c.data.target)];
  const Point target{targetBone.worldX, targetBone.worldY};
  Bone& first = skeleton.bones()[static_cast<size_t>(c.data.bones[0])];
  if (c.data.bones.size() == 1) {
    reachOneBone(skeleton, first, target, p.compress, p.stretch, c.data.uniform, p.mix);
    return;
  }
  Bone& second = skeleton.bones()[static_cast<size_t>(c.data.bones[1])];
  reachTwoBones(skeleton, first, second, target, p.bendDirection, p.stretch, c.data.uniform, p.softness, p.mix);
}

namespace {

// World constraints move the bones' world axes and origins, then read the applied pose back.
void transformWorld(Skeleton& skeleton, const TransformConstraint& c, Bone& bone, const Bone& t) {
  const TransformConstraintData& d = c.data;
  const TransformMix& m = c.mix;
  // Offsets turn the other way on a mirrored target.
  const float reflect = t.a * t.d - t.b * t.c > 0 ? 1.0f : -1.0f;
  const float offsetRotation = d.offsetRotation * kDegRad * reflect;
  const float offsetShearY = d.offsetShearY * kDegRad * reflect;
  if (m.rotate != 0) {
    float r = std::atan2(t.c, t.a) + offsetRotation;
    if (!d.relative) r -= std::atan2(bone.c, bone.a);
    r = wrapRadians(r) * m.rotate;
    const float cs = std::cos(r), sn = std::sin(r);
    const float a = bone.a, b = bone.b, cc = bone.c, dd = bone.d;
    bone.a = cs * a - sn * cc, bone.b = cs * b - sn * dd;
    bone.c = sn * a + cs * cc, bone.d = sn * b + cs * dd;
  }
  if (m.x != 0 || m.y != 0) {
    const Point p = t.localToWorld(d.offsetX, d.offsetY);
    if (d.relative) {
      bone.worldX += static_cast<float>(p.x) * m.x;
      bone.worldY += static_cast<float>(p.y) * m.y;
    } else {
      bone.worldX += (static_cast<float>(p.x) - bone.worldX) * m.x;
      bone.worldY += (static_cast<float>(p.y) - bone.worldY) * m.y;
    }
  }
  // Scales: the length of each world axis toward the target's (plus the offset).
  auto scaleAxis = [&](float& x, float& y, float tx, float ty, float offset, float mix) {
    if (mix == 0) return;
    const float s = std::sqrt(x * x + y * y), ts = std::sqrt(tx * tx + ty * ty);
    float f;
    if (d.relative) {
      f = (ts - 1 + offset) * mix + 1;
    } else {
      if (s == 0) return;
      f = (s + (ts - s + offset) * mix) / s;
    }
    x *= f, y *= f;
  };
  scaleAxis(bone.a, bone.c, t.a, t.c, d.offsetScaleX, m.scaleX);
  scaleAxis(bone.b, bone.d, t.b, t.d, d.offsetScaleY, m.scaleY);
  if (m.shearY != 0) {
    // The angle between the y and x axes toward the target's.
    constexpr float kQuarter = static_cast<float>(M_PI / 2);
    const float by = std::atan2(bone.d, bone.b);
    float r = std::atan2(t.d, t.b) - std::atan2(t.c, t.a);
    if (d.relative)
      r = wrapRadians(r) - kQuarter;
    else
      r = wrapRadians(r - (by - std::atan2(bone.c, bone.a)));
    r = by + (r + offsetShearY) * m.shearY;
    const float s = std::sqrt(bone.b * bone.b + bone.d * bone.d);
    bone.b = std::cos(r) * s, bone.d = std::sin(r) * s;
  }
  skeleton.updateAppliedFromWorld(bone);
}

// Local constraints move the applied pose toward the target's (or add it), then remake the
// world transform.
void transformLocal(Skeleton& skeleton, const TransformConstraint& c, Bone& bone, const Bone& t) {
  const TransformConstraintData& d = c.data;
  const TransformMix& m = c.mix;
  BonePose& p = bone.applied;
  const BonePose& tp = t.applied;
  if (d.relative) {
    p.rotation += (tp.rotation + d.offsetRotation) * m.rotate;
    p.x += (tp.x + d.offsetX) * m.x;
    p.y += (tp.y + d.offsetY) * m.y;
    p.scaleX *= (tp.scaleX - 1 + d.offsetScaleX) * m.scaleX + 1;
    p.scaleY *= (tp.scaleY - 1 + d.offsetScaleY) * m.scaleY + 1;
    p.shearY += (tp.shearY + d.offsetShearY) * m.shearY;
  } else {
    p.rotation += wrapDegrees(tp.rotation - p.rotation + d.offsetRotation) * m.rotate;
    p.x += (tp.x - p.x + d.offsetX) * m.x;
    p.y += (tp.y - p.y + d.offsetY) * m.y;
    p.scaleX += (tp.scaleX - p.scaleX + d.offsetScaleX) * m.scaleX;
    p.scaleY += (tp.scaleY - p.scaleY + d.offsetScaleY) * m.scaleY;
    p.shearY += (tp.shearY - p.shearY + d.offsetShearY) * m.shearY;
  }
  skeleton.updateWorld(bone);
}

}  // namespace

void applyTransform(Skeleton& skeleton, const TransformConstraint& c) {
  const TransformMix& m = c.mix;
  if (m.rotate == 0 && m.x == 0 && m.y == 0 && m.scaleX == 0 && m.scaleY == 0 && m.shearY == 0) return;
  const Bone& target = skeleton.bones()[static_cast<size_t>(c.data.target)];
  for (int b : c.data.bones) {
    Bone& bone = skeleton.bones()[static_cast<size_t>(b)];
    if (c.data.local)
      transformLocal(skeleton, c, bone, target);
    else
      transformWorld(skeleton, c, bone, target);
  }
}

}  // namespace engine::skeleton
