#pragma once
// Reads skeleton data from the JSON export of the skeletal-animation tool (current major
// version 4; files of version 3 read too, with their older curve and timeline names).
// Attachments take their images from the atlas. What the runtime does not apply (path and
// physics constraints, bounding boxes, paths, points, the dark colour of two-colour tint,
// inheritance keys) is skipped, and named in one log line per skeleton.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/skeletondata.h"

namespace engine::skeleton {

struct SkeletonReadResult {
  std::shared_ptr<SkeletonData> data;  // null on failure
  std::string error;
};

// Broken structure (not JSON, a bone whose parent is unknown, a slot on an unknown bone)
// fails the file; an attachment whose region the atlas lacks, or a timeline of an unknown
// bone or slot, is logged and left out.
SkeletonReadResult readSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas);

}  // namespace engine::skeleton
