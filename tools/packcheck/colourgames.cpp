// The colouring games of the books (gamemodule "paintandcolor.colourasreference"): a game
// that the child could not finish is a fault of the pack. (That the files it names exist is
// the layer check's, from GameColourAsReference::files.)
// - every palette colour is "#" and six hexadecimal digits, and the palette has a colour;
// - each drawing's id can name files, and its vector drawing reads as the app reads it;
// - every colour id of a drawing is a palette position, none (leave it alone) or 12;
// - a series leaves areas to paint.
#include <nlohmann/json.hpp>

#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/libs/vectorimporter.h"
#include "core/libs/xmlparser.h"
#include "engine/system/log.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

struct ColourCheck {
  const fs::path& pack;
  const std::string& name;
  const std::string& folder;
  Report& report;
  std::string where;

  void fail(const std::string& message) { report.fail(name, where + message); }

  size_t palette(const XmlNode* menu) {
    if (!menu) {
      fail("has no palette (menu)");
      return 0;
    }
    const XmlNode* buttons = menu->child("buttons");
    const auto list = buttons ? buttons->children("button") : std::vector<const XmlNode*>{};
    if (list.empty()) fail("has no palette colours");
    for (size_t i = 0; i < list.size(); ++i)
      if (!vectorimporter::isColourText(list[i]->attr("color").value_or("")))
        fail("gives palette button " + std::to_string(i + 1) + " the colour \"" + list[i]->attr("color").value_or("") +
             "\", which is not \"#\" and six hexadecimal digits");
    return list.size();
  }

  void drawing(const XmlNode& drawings, const XmlNode& d, size_t colours) {
    const std::string id = d.attr("id").value_or("");
    if (!isPlainName(id)) return fail("has the drawing \"" + id + "\", whose id cannot name its files");
    const std::string stem = folder + drawings.attr("path").value_or("") + id;
    const auto text = readWhole(pack / (stem + ".json"));
    if (!text) return;  // the layer check reports the missing file
    std::optional<vectorimporter::Drawing> drawn;
    {
      engine::log::Capture log;
      const auto json = nlohmann::json::parse(*text, nullptr, false);
      if (json.is_discarded()) fail("has the drawing " + stem + ".json, which is not JSON");
      else drawn = vectorimporter::drawingFromJson(json, stem + ".json");
      for (const auto& line : log.lines()) fail(line);
    }
    if (!drawn) return;
    for (size_t i = 0; i < drawn->areas.size(); ++i) {
      const auto colour = drawn->areas[i].colorId;
      if (colour && *colour != GameColourAsReference::kUnpaintedColorId && *colour > static_cast<int>(colours))
        fail("drawing \"" + id + "\": area " + std::to_string(i + 1) + " wants colour " + std::to_string(*colour) +
             ", which the palette of " + std::to_string(colours) + " lacks");
    }
    if (const auto length = numberAttr(d, "serielength"); length && *length >= drawn->areas.size())
      fail("drawing \"" + id + "\": the series of " + std::to_string(static_cast<int>(*length)) +
           " paints every area, leaving nothing to paint");
  }
};

}  // namespace

void checkColourGame(const fs::path& pack, const std::string& name, const XmlNode& item, const std::string& folder,
                     Report& report) {
  ColourCheck check{pack, name, folder, report, "the colouring game \"" + item.attr("id").value_or("") + "\" "};
  const size_t colours = check.palette(item.child("menu"));
  const XmlNode* drawings = item.child("drawings");
  const auto list = drawings ? drawings->children("drawing") : std::vector<const XmlNode*>{};
  if (list.empty()) return check.fail("has no drawings");
  for (const XmlNode* d : list) check.drawing(*drawings, *d, colours);
}

}  // namespace pawlette::packcheck
