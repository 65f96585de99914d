#pragma once
// A book's trace-the-shapes items: everything they name is in the pack, and every shape can
// be traced. A shape is proved on its mask picture: every point of every path, and every
// stretch from one point of a path to the next, lies inside the mask, so a finger moving
// straight from point to point never leaves the shape.
#include <filesystem>
#include <string>

#include "packcheck/report.h"

namespace pawlette {
class XmlNode;
}

namespace pawlette::packcheck {

// item: a "game" item of the module "language.traceshapes" in the book file name, whose
// files are named from folder.
void checkTraceShapesItem(const std::filesystem::path& pack, const std::string& name, const XmlNode& item,
                          const std::string& folder, Report& report);

}  // namespace pawlette::packcheck
