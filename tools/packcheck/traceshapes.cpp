/*
 * Checks one trace item of a book: its pictures exist, its shape data parses, and points sampled
 * along each shape's paths lie inside the mask. checkTraceShapesItem makes a short-lived
 * ItemCheck, whose check walks the item's puzzles and hands each shape to shape, which ends in
 * leavesMask. Failures go through fail to the shared report, labelled with the id that check
 * stores first. A failure ends a step only where the rest depends on what is missing, so one run
 * can list several problems.
 */
#include "packcheck/traceshapes.h"

#include <cmath>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/games/language/traceshapes/traceableshape.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/xmlparser.h"
#include "engine/display/mask.h"
#include "engine/files/tablestore.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

constexpr double kSampleStep = 2;  // units between the samples of a stretch

// Holds references to the caller's arguments, so it must not outlive the call that builds it.
struct ItemCheck {
  const fs::path& pack;
  const std::string& name;
  const std::string& folder;
  Report& report;
  std::string id;

  void fail(const std::string& text) { report.fail(name, "the trace item \"" + id + "\" " + text); }
  // Takes a path relative to the pack and returns whether it exists, so a caller can stop or carry
  // on.
  bool needFile(const std::string& file, const std::string& what) {
    if (isFile(pack / file)) return true;
    fail(what + " " + file + " is missing");
    return false;
  }

  // Where a mask is closed along the shape's paths, or nothing when they all lie inside.
  std::optional<engine::Point> leavesMask(const ShapeData& data, const engine::Mask& mask, double w, double h) {
    // Path points are measured from the picture's centre, mask pixels from its corner. With w =
    // 200 and a mask 400 pixels wide, x = -50 lands on (-50 + 100) * 400 / 200 = 100.
    auto open = [&](engine::Point p) {
      return mask.coverage((p.x + w / 2) * mask.width() / w, (p.y + h / 2) * mask.height() / h) >= 0.5;
    };
    for (const auto& path : data.paths)
      for (size_t i = 0; i < path.size(); ++i) {
        // The last point is paired with itself, so a path of a single point is tested too.
        const engine::Point a = path[i], b = i + 1 < path.size() ? path[i + 1] : path[i];
        // Rounding down can stretch the gaps past kSampleStep: a length of 7 gives n = 3 and gaps
        // of about 2.33. The minimum of 1 prevents a division by zero on stretches shorter than
        // the step.
        const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / kSampleStep));
        for (int k = 0; k <= n; ++k) {
          const engine::Point p{a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n};
          if (!open(p)) return p;
        }
      }
    return std::nullopt;
  }

  void shape(const XmlNode& element, const std::string& shapes) {
    const std::string sid = element.attr("id").value_or("");
    const std::string where = "shape \"" + sid + "\"";
    // The id becomes part of the file names below, so nothing is looked up with a bad one.
    if (!isPlainName(sid)) return fail("has the " + where + ", whose id is not a plain name");
    const auto w = numberAttr(element, "width"), h = numberAttr(element, "height");
    // Carries on after this failure so the files are still checked; w and h are tested again
    // before they are dereferenced.
    if (!w || !h || *w <= 0 || *h <= 0 || !numberAttr(element, "left") || !numberAttr(element, "top"))
      fail("has the " + where + " without a size and a position");
    needFile(shapes + "placeholders/placeholder_" + sid + ".png", "misses the outline");
    needFile(shapes + "placeholders/" + sid + ".png", "misses the result picture");
    const std::string dataFile = shapes + sid + ".json";
    if (!needFile(dataFile, "misses the shape data")) return;
    const auto record = engine::TableStore::parse(readWhole(pack / dataFile).value_or(""));
    const auto data = record ? ShapeData::fromJson(*record) : std::nullopt;
    if (!data || data->paths.empty()) return fail("has the " + where + ", whose data " + dataFile + " has no paths");
    if (!isPlainName(data->mask) || !needFile(shapes + data->mask, "misses the mask")) return;
    const auto mask = engine::Mask::load(pack / (shapes + data->mask));
    if (!mask || !w || !h) return fail("has the " + where + ", whose mask does not read");
    if (const auto p = leavesMask(*data, *mask, *w, *h))
      fail("has the " + where + ", whose paths leave its mask at (" + std::to_string(static_cast<int>(p->x)) + ", " +
           std::to_string(static_cast<int>(p->y)) + ")");
  }

  void check(const XmlNode& item) {
    id = item.attr("id").value_or("");
    // File names are appended directly, so shapespath has to bring its own trailing slash.
    const std::string shapes = folder + item.attr("shapespath").value_or("");
    needFile(folder + "flagbg.png", "misses the panel");
    const XmlNode* points = item.child("referencepoints");
    const XmlNode* progress = points ? points->child("progresspoint") : nullptr;
    const XmlNode* end = points ? points->child("endpoint") : nullptr;
    // Without referencepoints both pointers are null and this reports once; if only one is absent,
    // the other's file is still checked.
    if (!progress || !end) fail("has no progresspoint and endpoint");
    if (progress) needFile(folder + itemFileName(*progress), "misses the point mark");
    if (end) needFile(folder + itemFileName(*end), "misses the end mark");
    if (progress && (!numberAttr(*progress, "width") || !numberAttr(*progress, "height")))
      fail("gives the point marks no size");
    const XmlNode* puzzles = item.child("puzzles");
    if (!puzzles || puzzles->children("puzzle").empty()) return fail("has no puzzles");
    for (const XmlNode* puzzle : puzzles->children("puzzle")) {
      const std::string country = puzzle->attr("id").value_or("");
      if (!isPlainName(country)) fail("has a puzzle whose country id \"" + country + "\" is not a plain name");
      else needFile("resource/common/flagthumbs/" + country + ".png", "misses the flag");
      if (puzzle->children("shape").empty()) fail("has the puzzle \"" + country + "\" without shapes");
      for (const XmlNode* s : puzzle->children("shape")) shape(*s, shapes);
    }
  }
};

}  // namespace

void checkTraceShapesItem(const fs::path& pack, const std::string& name, const XmlNode& item,
                          const std::string& folder, Report& report) {
  ItemCheck{pack, name, folder, report}.check(item);
}

}  // namespace pawlette::packcheck
