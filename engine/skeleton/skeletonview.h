#pragma once
// The display object of a posed skeleton: draws its slots' attachments, back to front, as
// textured triangles. The skeleton's own frame is the object's frame (y up in the skeleton
// is y down on screen, so owners give the object a negative yScale to show it upright).
// For layout the object counts as a point at its origin, so an animating skeleton never
// moves a content-anchored parent; extent() gives what it really covers, and touches hit it
// where its attachments show.
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/skeleton/clipping.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class SkeletonView : public Group {
 public:
  explicit SkeletonView(std::shared_ptr<skeleton::Skeleton> skeleton) : skeleton_(std::move(skeleton)) {}
  static std::shared_ptr<SkeletonView> create(Group* parent, std::shared_ptr<skeleton::Skeleton> skeleton);

  // Null once the object has let go of it.
  skeleton::Skeleton* skeleton() const { return skeleton_.get(); }
  // The box of every attachment shown, in the object's own units (empty when none shows).
  Bounds extent() const;

  Bounds contentBox() const override;
  void draw(RenderContext& ctx, const DrawState& state) override;
  // Touched where an attachment shows: inside the box of any slot's attachment that is not
  // fully transparent (a generous target for small fingers).
  bool hitTestLocal(Point local) const override;

 protected:
  void releaseSkeleton() { skeleton_.reset(); }

 private:
  void flush(RenderContext& ctx);

  std::shared_ptr<skeleton::Skeleton> skeleton_;
  // Reused between frames: one batch of triangles per run of slots with the same page and blend.
  std::vector<float> world_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  Texture* batchTexture_ = nullptr;
  Blend batchBlend_ = Blend::Normal;
  skeleton::Clipper clipper_;
  int clipEnd_ = -1;  // the slot whose drawing ends the clipping (-1: the last)
};

}  // namespace engine
