#include "engine/skeleton/skeletonview.h"

#include "engine/skeleton/atlas.h"

namespace engine {

std::shared_ptr<SkeletonView> SkeletonView::create(Group* parent, std::shared_ptr<skeleton::Skeleton> skeleton) {
  auto view = std::make_shared<SkeletonView>(std::move(skeleton));
  if (parent) parent->insert(view);
  return view;
}

Bounds SkeletonView::extent() const { return skeleton_ ? skeleton_->attachmentBounds() : Bounds{}; }

Bounds SkeletonView::contentBox() const {
  Bounds box = Bounds::box(0, 0, 0, 0);
  box.add(Group::contentBox());
  return box;
}

bool SkeletonView::hitTestLocal(Point local) const {
  if (!skeleton_) return false;
  const skeleton::Skeleton& sk = *skeleton_;
  std::vector<float> vertices;
  for (const skeleton::Slot& slot : sk.slots()) {
    if (!slot.attachment || (sk.color * slot.color * slot.attachment->color).a <= 0) continue;
    sk.worldVertices(slot, vertices);
    Bounds box;
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) box.add(Point{vertices[i], vertices[i + 1]});
    if (box.contains(local)) return true;
  }
  return false;
}

void SkeletonView::flush(RenderContext& ctx) {
  if (!indices_.empty()) ctx.drawTriangles(batchTexture_, vertices_, indices_, batchBlend_);
  vertices_.clear();
  indices_.clear();
}

void SkeletonView::draw(RenderContext& ctx, const DrawState& state) {
  if (skeleton_) {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const skeleton::Skeleton& sk = *skeleton_;
    vertices_.clear();
    indices_.clear();
    for (int slotIndex : sk.drawOrder()) {
      const skeleton::Slot& slot = sk.slots()[static_cast<size_t>(slotIndex)];
      const skeleton::Attachment* a = slot.attachment;
      if (!a) continue;
      const skeleton::AttachmentFrame* frame = slot.frame();
      const skeleton::AtlasPage* page = frame ? frame->page : a->page;
      if (!page) continue;
      const std::vector<float>& uvs = frame ? frame->uvs : a->uvs;
      Color c = sk.color * slot.color * a->color * state.tint;
      c.a *= state.alpha;
      if (c.a <= 0) continue;
      Texture* texture = page->texture.get();
      const Blend blendMode = slot.data.blend == skeleton::SlotBlend::Additive ? Blend::Additive : blend;
      if (texture != batchTexture_ || blendMode != batchBlend_) {
        flush(ctx);
        batchTexture_ = texture;
        batchBlend_ = blendMode;
      }
      sk.worldVertices(slot, world_);
      const int base = static_cast<int>(vertices_.size());
      const size_t count = world_.size() / 2;
      for (size_t i = 0; i < count; ++i) {
        const Point p = state.world.apply({world_[i * 2], world_[i * 2 + 1]});
        vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), c, uvs[i * 2], uvs[i * 2 + 1]});
      }
      if (a->type == skeleton::AttachmentType::Region)
        for (int i : kQuad) indices_.push_back(base + i);
      else
        for (int i : a->triangles) indices_.push_back(base + i);
    }
    flush(ctx);
  }
  Group::draw(ctx, state);
}

}  // namespace engine
