#pragma once
// A picture of the resource folder drawn at a given size, or nothing when the file cannot be
// read; the miss is logged under the caller's tag ("[TITLE] - Missing picture ...") so a
// screen with a hole in its pack says which file it lacks.
#include <string>
#include <string_view>

#include "engine/display/display.h"

namespace pawlette {

engine::ImagePtr newResourcePicture(engine::Group* parent, const std::string& file, double width, double height,
                                    std::string_view logTag);

}  // namespace pawlette
