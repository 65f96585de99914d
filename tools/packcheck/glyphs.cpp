// Whether the pack's fonts can draw the translation table: SDL_ttf draws a box for a letter
// its font lacks, which a child cannot read and a parent sees as a broken app.
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/libs/xmlparser.h"
#include "packcheck/checks.h"

namespace pawlette::packcheck {
namespace {

// The code points of UTF-8 text; a broken sequence (reported by the strings check) ends it.
std::u32string codePoints(const std::string& text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The text is not empty inside the loop, so size() - 1 cannot wrap. A lone final 0xC3 has 0 +
    // 1 > 0 and ends the reading before the missing byte is touched.
    if (extra < 0 || i + extra > text.size() - 1) break;
    // The mask strips the length bits from the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // bytes to follow. For D0 96 this leaves 0x10, and the next line makes it (0x10 << 6) | 0x16 =
    // U+0416.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += cp;
    i += extra + 1;
  }
  return out;
}

// The reverse of codePoints for one letter, up to four bytes: U+1F600 gives F0 9F 98 80.
std::string utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) out += static_cast<char>(c);
  else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  else if (c < 0x10000)
    out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  else
    out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  return out;
}

}  // namespace

// The pack's fonts by name, opened once; a name the table lacks, or whose file does not open
// as a font, gives nothing (the font check reports those).
class Fonts {
 public:
  explicit Fonts(const fs::path& pack) : folder_(pack / "resource/fonts") {
    auto doc = nlohmann::json::parse(readWhole(folder_ / "fonts.json").value_or(""), nullptr, false);
    // A missing or broken table leaves table_ an empty object, so each lookup simply finds
    // nothing.
    if (doc.is_object()) table_ = std::move(doc);
  }
  ~Fonts() {
    // Names that gave no font are kept in the map with a null pointer and must be skipped.
    for (auto& [_, font] : open_)
      if (font.font) TTF_CloseFont(font.font);
  }
  // The map owns raw font handles that the destructor closes; a copy would close them a second
  // time.
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  struct Open {
    TTF_Font* font = nullptr;
    std::string file;
  };
  // The entry is made before anything can fail, so a bad name is also remembered and not tried
  // again for each string. References into a std::map stay valid when others are added, so a
  // caller may hold one across later calls.
  const Open& get(const std::string& name) {
    auto it = open_.find(name);
    if (it != open_.end()) return it->second;
    Open& o = open_[name];
    auto entry = table_.find(name);
    if (entry == table_.end() || !entry->is_string()) return o;
    fs::path p = entry->get<std::string>();
    if (p.is_relative()) p = folder_ / p;
    if (!isFile(p) || (!TTF_WasInit() && TTF_Init() != 0)) return o;
    o.font = TTF_OpenFont(p.string().c_str(), 16);
    o.file = p.filename().string();
    return o;
  }

 private:
  fs::path folder_;
  nlohmann::json table_ = nlohmann::json::object();
  std::map<std::string, Open> open_;
};

// The first rule that matches language and font decides, and its result is not looked up again:
// with A to B and B to C for one language, A gives B.
std::string substitutedFont(const std::string& font, const std::string& language, const std::vector<FontRule>& rules) {
  for (const auto& r : rules)
    if (r.language == language && r.originalFont == font) return r.replacementFont;
  return font;
}

PackFonts::PackFonts(const fs::path& pack) : fonts_(std::make_unique<Fonts>(pack)) {}
// Defined here, where Fonts is complete, because unique_ptr needs the full type to delete it.
PackFonts::~PackFonts() = default;

// Returns the letters of text that the font lacks, each once, as UTF-8. The result is also empty
// when the font could not be opened, so empty alone does not prove that the text can be drawn.
std::string PackFonts::missing(const std::string& font, const std::string& text, std::string* file) {
  const auto& open = fonts_->get(font);
  if (file) *file = open.file;
  std::string out;
  if (!open.font) return out;
  // Control characters below 0x20, such as line breaks, need no glyph and are passed over.
  // Searching the result for the encoded letter keeps a repeated one from being listed twice.
  for (char32_t c : codePoints(text))
    if (c >= 0x20 && !TTF_GlyphIsProvided32(open.font, static_cast<Uint32>(c)) && out.find(utf8Of(c)) == std::string::npos)
      out += utf8Of(c);
  return out;
}

// Tests each string, in each language, against the fonts it is drawn in there. Fonts are chosen
// per language because the substitution rules may swap them.
void checkStringGlyphs(const fs::path& pack, const std::vector<std::string>& languages,
                       const std::vector<TextFonts>& textFonts, const std::vector<std::string>& allFonts,
                       const std::vector<FontRule>& substitutions, Report& report) {
  const std::string name = "resource/strings.lan";
  auto text = readWhole(pack / name);
  if (!text) return;  // the strings check reports it
  std::unique_ptr<XmlNode> root;
  try {
    root = XmlParser().ParseXmlText(*text);
  } catch (const XmlError&) {
    return;
  }
  const XmlNode* strings = root->child("strings");
  if (!strings) return;
  // One object for the whole table, so each font file is opened once and not again for every
  // string and language.
  PackFonts fonts(pack);
  for (const XmlNode* s : strings->children("string")) {
    const XmlNode* original = s->child("original");
    if (!original || original->text().empty()) continue;
    const std::string& key = original->text();
    // A key listed in textFonts is tested only in its own fonts; for any other key the place of
    // use is not known, so it must be drawable in all of them.
    auto listed = std::find_if(textFonts.begin(), textFonts.end(), [&](const TextFonts& t) { return t.key == key; });
    const std::vector<std::string>& drawnIn = listed != textFonts.end() ? listed->fonts : allFonts;
    for (const auto& lang : languages) {
      // What the app shows: the language's translation, else the source text.
      std::string shown = key;
      if (const XmlNode* tr = s->child("translations"))
        for (const XmlNode* t : tr->children("translation"))
          if (t->attr("lang") == std::optional<std::string>(lang) && !t->text().empty()) {
            // The first translation with text wins; an empty one is passed over and leaves the key
            // to be shown.
            shown = t->text();
            break;
          }
      std::vector<std::string> used;  // after the substitutions, each font once
      for (const auto& wanted : drawnIn)
        if (auto f = substitutedFont(wanted, lang, substitutions); std::find(used.begin(), used.end(), f) == used.end())
          used.push_back(f);
      for (const auto& font : used) {
        std::string file;
        const std::string missing = fonts.missing(font, shown, &file);
        if (!missing.empty())
          report.fail(name, "\"" + shown + "\" (\"" + key + "\" in \"" + lang + "\") has letters the font \"" + font +
                                "\" (" + file + ") lacks, which show as boxes: " + missing);
      }
    }
  }
}

}  // namespace pawlette::packcheck
