#pragma once
// The constraints that pose bones from other bones: IK (one or two bones reaching for a
// target) and transform constraints. Each works on the applied poses and world transforms
// of the bones it moves, once the bones above them are posed; the skeleton remakes the
// bones below afterwards.
#include "engine/display/geometry.h"

namespace engine::skeleton {

class Bone;
class Skeleton;
struct IkConstraint;
struct TransformConstraint;

void applyIk(Skeleton& skeleton, const IkConstraint& constraint);
void applyTransform(Skeleton& skeleton, const TransformConstraint& constraint);

// One bone turned (and with compress or stretch, scaled along its length) so that it points
// at the target, a point in the skeleton's frame; mix 0..1 from its own rotation.
void reachOneBone(Skeleton& skeleton, Bone& bone, Point target, bool compress, bool stretch, bool uniform, float mix);
// A parent and its child turned so the tip of the child reaches the target: the joint bends
// the way of bendDirection; softness slows the chain as it straightens; stretch scales the
// parent when the target is out of reach (not with softness, nor when the parent's scale is
// not uniform). The child's own y offset from the parent is kept only while the parent's
// scale is uniform and nothing stretches.
void reachTwoBones(Skeleton& skeleton, Bone& parent, Bone& child, Point target, int bendDirection, bool stretch,
                   bool uniform, float softness, float mix);

}  // namespace engine::skeleton
