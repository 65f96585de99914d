/*
 * Draws a skeleton's slots as batched triangles, then the group's children on top, and answers
 * bounds and hit queries from the same attachments. In a draw, each visible slot passes from
 * skeleton vertices through the optional clipper and the world transform into the shared vertex
 * and index arrays. These hold one texture and blend at a time, and flush() hands them to the
 * context when either changes and once at the end.
 */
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
  // Starting from a zero box at the origin keeps the local origin inside the result, so children
  // spanning 10 to 50 on an axis give 0 to 50.
  Bounds box = Bounds::box(0, 0, 0, 0);
  box.add(Group::contentBox());
  return box;
}

// Tests the bounding box of each visible attachment, not its triangles, so a point in an empty
// corner of a rotated image still hits.
bool SkeletonView::hitTestLocal(Point local) const {
  if (!skeleton_) return false;
  const skeleton::Skeleton& sk = *skeleton_;
  std::vector<float> vertices;
  for (const skeleton::Slot& slot : sk.slots()) {
    if (!slot.attachment || (sk.color * slot.color * slot.attachment->color).a <= 0) continue;
    if (slot.attachment->type == skeleton::AttachmentType::Clipping) continue;  // a mask, not a picture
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
    int previous = -1;
    // The previous slot is recorded before the skips below, so an end slot that draws nothing
    // still ends its clipping.
    for (int slotIndex : sk.drawOrder()) {
      // A clipping ends once its end slot is drawn.
      if (clipper_.active() && clipEnd_ == previous) clipper_.end();
      previous = slotIndex;
      const skeleton::Slot& slot = sk.slots()[static_cast<size_t>(slotIndex)];
      const skeleton::Attachment* a = slot.attachment;
      if (!a) continue;
      if (a->type == skeleton::AttachmentType::Clipping) {
        // It clips the slots after it, up to its end slot; one clipping at a time.
        if (clipper_.active()) continue;
        sk.worldVertices(slot, world_);
        // If begin() returns false, the slots that follow are drawn unclipped.
        if (clipper_.begin(world_)) clipEnd_ = a->clipEnd;
        continue;
      }
      const skeleton::AttachmentFrame* frame = slot.frame();
      const skeleton::AtlasPage* page = frame ? frame->page : a->page;
      if (!page) continue;
      Color c = sk.color * slot.color * a->color * state.tint;
      c.a *= state.alpha;
      if (c.a <= 0) continue;
      Texture* texture = page->texture.get();
      const Blend blendMode = slot.data.blend == skeleton::SlotBlend::Additive ? Blend::Additive : blend;
      if (texture != batchTexture_ || blendMode != batchBlend_) {
        // Pending triangles must go out before the batch state changes, or they would be drawn
        // with the new texture or blend.
        flush(ctx);
        batchTexture_ = texture;
        batchBlend_ = blendMode;
      }
      sk.worldVertices(slot, world_);
      const std::vector<float>& uvs = frame ? frame->uvs : a->uvs;
      const bool region = a->type == skeleton::AttachmentType::Region;
      const int* triangles = region ? kQuad : a->triangles.data();
      const size_t triangleIndices = region ? 6 : a->triangles.size();
      const bool clipping = clipper_.active();
      if (clipping) clipper_.clip(world_, uvs, triangles, triangleIndices);
      const std::vector<float>& positions = clipping ? clipper_.positions() : world_;
      const std::vector<float>& coords = clipping ? clipper_.uvs() : uvs;
      const int* indices = clipping ? clipper_.indices().data() : triangles;
      const size_t indexCount = clipping ? clipper_.indices().size() : triangleIndices;
      // Indices count from the attachment's own first vertex; with 4 vertices already batched, a
      // quad becomes 4, 5, 6, 4, 6, 7.
      const int base = static_cast<int>(vertices_.size());
      const size_t count = positions.size() / 2;
      for (size_t i = 0; i < count; ++i) {
        const Point p = state.world.apply({positions[i * 2], positions[i * 2 + 1]});
        vertices_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), c, coords[i * 2], coords[i * 2 + 1]});
      }
      for (size_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    }
    // The check in the loop runs only when another slot follows, so a clipping whose end slot is
    // last, or never reached, is closed here.
    clipper_.end();
    flush(ctx);
  }
  Group::draw(ctx, state);
}

}  // namespace engine
