/*
 * Checks a pack's inventory pieces file from the outside in: the document, its floors, each
 * floor's optional back and front pictures, then its items. Every picture takes the same path,
 * from its name through its attributes to its pixel size. Findings go to the caller's Report and
 * the walk goes on where it can, so one run may list several; a step with nothing left to look at
 * returns early.
 */
#include "packcheck/inventorypieces.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "core/libs/xmlparser.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

namespace fs = std::filesystem;

constexpr int kFloors = 5, kPieces = 10;
const std::string kFile = "resource/inventory/inventorypieces.xml";
const std::string kFolder = "resource/inventory/";

// The attribute read as a whole number text ("12", " -3.5 "), or nothing.
std::optional<double> number(const XmlNode& node, const char* name) {
  auto text = node.attr(name);
  if (!text) return std::nullopt;
  const char* begin = text->c_str();
  char* end = nullptr;
  // strtod skips leading blanks itself; an overflowing number comes back infinite, which isfinite
  // refuses along with "nan" and "inf".
  const double v = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(v)) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  // Text left after the number refuses the whole value: "12px" stops at the p, while "12 " passes.
  if (*end != '\0') return std::nullopt;
  return v;
}

// A name that stays inside the inventory's folder: no absolute path, no step up.
bool staysInFolder(const std::string& name) {
  const fs::path p(name);
  if (p.is_absolute() || p.has_root_name()) return false;
  // Whole path parts are compared, so "a/../b.png" is refused but "a..b.png" is allowed.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Holds references only, so the pack path and the report must outlive it.
struct PiecesCheck {
  const fs::path& pack;
  Report& report;

  void fail(const std::string& where, const std::string& what) { report.fail(kFile, where + ": " + what); }

  void picture(const XmlNode& node, const std::string& where) {
    const std::string name = node.text();
    if (name.empty()) return fail(where, "names no picture");
    if (!staysInFolder(name)) return fail(where, "names " + name + ", which is outside " + kFolder);
    // Kept as optionals so that the size comparison below runs only when both values were read.
    auto width = number(node, "width"), height = number(node, "height");
    for (const char* attr : {"width", "height", "left", "top"})
      if (!number(node, attr)) fail(where, std::string("its ") + attr + " is missing or not a number");
    report.checked();
    const fs::path file = pack / (kFolder + name);
    if (!isFile(file)) return fail(where, "names " + kFolder + name + ", which is missing");
    auto px = imagePixelSize(file);
    if (!px) return fail(where, kFolder + name + " is not a readable PNG or JPEG");
    // Less than one pixel of difference passes: a width of 120.5 accepts pictures 120 or 121 wide.
    if (width && height && (std::fabs(px->width - *width) >= 1 || std::fabs(px->height - *height) >= 1)) {
      std::ostringstream m;
      m << kFolder << name << " is " << px->width << " x " << px->height << " pixels; the file draws it at " << *width
        << " x " << *height;
      fail(where, m.str());
    }
  }

  void floor(const XmlNode& node, int n) {
    const std::string where = "floor " + std::to_string(n);
    for (const char* optional : {"back", "front"}) {
      const auto found = node.children(optional);
      if (found.size() > 1) fail(where, std::string("has more than one ") + optional);
      if (!found.empty()) picture(*found.front(), where + " " + optional);
    }
    const XmlNode* pieces = node.child("pieces");
    if (!pieces) return fail(where, "has no pieces");
    const auto items = pieces->children("item");
    if (items.size() != kPieces)
      fail(where, "has " + std::to_string(items.size()) + " pieces; each door earns one, so ten are read");
    // A wrong count does not stop the walk; every item present is still checked.
    for (size_t i = 0; i < items.size(); ++i) picture(*items[i], where + " piece " + std::to_string(i + 1));
  }
};

}  // namespace

void checkInventoryPieces(const fs::path& pack, Report& report) {
  report.checked();
  auto text = readWhole(pack / kFile);
  if (!text) return report.fail(kFile, "missing: the inventory builds the floors' characters from it");
  auto doc = XmlParser().parse(*text);
  const XmlNode* root = doc ? doc->child("floors") : nullptr;
  if (!root) return report.fail(kFile, "has no floors element");
  const auto floors = root->children("floor");
  if (floors.size() != kFloors)
    report.fail(kFile, "has " + std::to_string(floors.size()) + " floors; the building has five, read in order");
  PiecesCheck check{pack, report};
  // Floors have no number of their own here: their position counts, from 1.
  for (size_t i = 0; i < floors.size(); ++i) check.floor(*floors[i], static_cast<int>(i) + 1);
}

}  // namespace pawlette::packcheck
