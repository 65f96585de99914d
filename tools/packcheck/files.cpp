// The checks of single files: names the app opens, picture sizes, fonts, strings, voices and
// particle definitions.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/libs/xmlparser.h"
#include "engine/audio/soundlength.h"
#include "packcheck/building.h"
#include "packcheck/checks.h"
#include "packcheck/flow.h"
#include "packcheck/inventorypieces.h"
#include "packcheck/jigsaws.h"
#include "packcheck/mazes.h"
#include "packcheck/memorycards.h"
#include "packcheck/picturepuzzles.h"
#include "packcheck/wordsearch.h"
#include "games/mazes/mazedoors.h"

namespace pawlette::packcheck {

// The error_code overload turns a failed lookup into false instead of an exception, so a missing
// path, a folder and an unreachable entry all read as no file. Links are followed, so a link to a
// regular file counts.
bool isFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A lookup error gives false here too, so callers can test a folder before iterating it without
// catching anything.
bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// Walks the tree below folder and returns its regular files, in whatever order the file system
// gives them. Folders the user may not open are passed over silently; entries whose target cannot
// be resolved go to unreadable when the caller supplies it.
std::vector<fs::path> filesUnder(const fs::path& folder, std::vector<fs::path>* unreadable) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // The entry's own error needs a separate variable because ec steers the loop: a single
    // dangling link would otherwise end the walk. status() follows links, so a link to nothing
    // comes back as not_found.
    std::error_code lookup;
    const fs::file_type type = it->status(lookup).type();
    if (type == fs::file_type::regular) files.push_back(it->path());
    else if ((type == fs::file_type::not_found || type == fs::file_type::none) && unreadable)
      unreadable->push_back(it->path());
  }
  // A failure of the iterator itself ends the walk early and leaves the list partial; naming the
  // top folder tells the caller so.
  if (ec && unreadable) unreadable->push_back(folder);
  return files;
}

// Reads in binary so that offsets match the file byte for byte, which the picture and MP3 checks
// depend on. An empty file gives an empty string; nullopt means the file is absent, not a regular
// file or cannot be opened.
std::optional<std::string> readWhole(const fs::path& file) {
  if (!isFile(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool isUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4
    // is 0xE, so two. A stray continuation byte such as 0x96 fits no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text is refused before the loop below could read past
    // it: for a lone final 0xC3, i + 1 equals the size.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += extra + 1;
  }
  return true;
}

// Takes the size from the header without decoding the picture. The leading bytes choose the
// format, not the extension, so a JPEG named .png is still measured as a JPEG.
std::optional<PixelSize> imagePixelSize(const fs::path& file) {
  auto data = readWhole(file);
  if (!data) return std::nullopt;
  const auto& d = *data;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(d[i]); };
  // A PNG opens with an 8-byte signature, a 4-byte chunk length and the name IHDR at offset 12.
  // Width and height follow at 16 and 20 as big-endian 32-bit numbers, hence the minimum of 24
  // bytes.
  if (d.size() >= 24 && d.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && d.compare(12, 4, "IHDR") == 0) {
    auto be32 = [&](size_t i) { return (byte(i) << 24) | (byte(i + 1) << 16) | (byte(i + 2) << 8) | byte(i + 3); };
    return PixelSize{static_cast<int>(be32(16)), static_cast<int>(be32(20))};
  }
  if (d.size() >= 4 && byte(0) == 0xFF && byte(1) == 0xD8) {
    size_t i = 2;
    // A JPEG is a chain of segments, each 0xFF, a marker and a 2-byte length. The walk skips from
    // one to the next until it meets the frame header that holds the size; the bound keeps reads
    // up to i + 8 inside the data.
    while (i + 9 < d.size()) {
      if (byte(i) != 0xFF) return std::nullopt;
      const int marker = byte(i + 1);
      const size_t len = (byte(i + 2) << 8) | byte(i + 3);
      // Markers 0xC4, 0xC8 and 0xCC lie in the frame range but start no frame. Height is stored
      // before width: in FF C0 00 11 08 01 E0 02 80 the height is 0x01E0 = 480 and the width
      // 0x0280 = 640.
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) return PixelSize{(byte(i + 7) << 8) | byte(i + 8), (byte(i + 5) << 8) | byte(i + 6)};
      // The length counts its own two bytes but not the marker's two, hence the extra 2, which
      // also moves the walk on when the length is 0.
      i += 2 + len;
    }
  }
  return std::nullopt;
}

void checkRequiredFiles(const fs::path& pack, const std::vector<std::string>& files, Report& report) {
  for (const auto& f : files) {
    report.checked();
    if (!isFile(pack / f)) report.fail(f, "missing: the app opens this file by name");
  }
}

void checkImageSizes(const fs::path& pack, const std::vector<ImageSize>& sizes, Report& report) {
  for (const auto& s : sizes) {
    report.checked();
    if (!isFile(pack / s.file)) {
      report.fail(s.file, "missing picture");
      continue;
    }
    auto px = imagePixelSize(pack / s.file);
    if (!px) {
      report.fail(s.file, "not a readable PNG or JPEG");
      continue;
    }
    // A size with a fraction is drawn at that size; the file may round it either way.
    if (std::fabs(px->width - s.width) >= 1 || std::fabs(px->height - s.height) >= 1) {
      // For a drawn width of 100.5, files 100 and 101 pixels wide are 0.5 off and pass, while 102
      // is 1.5 off and lands here. For a whole width of 100 only 100 passes, since 101 is a full
      // pixel off.
      std::ostringstream m;
      m << "is " << px->width << " x " << px->height << " pixels; the app draws it at " << s.width << " x " << s.height;
      report.fail(s.file, m.str());
    }
  }
}

namespace {

// Every letter the eight languages write: Latin with their accents, and Cyrillic.
const char32_t kLetters[] =
    U"AZaz\u00c1\u00c9\u00cd\u00d3\u00da\u00e1\u00e9\u00ed\u00f3\u00fa\u00f1\u00d1\u00e7\u00c7\u00e3\u00f5"
    U"\u00e2\u00ea\u00ee\u00f4\u00fb\u00e0\u00e8\u00ec\u00f2\u00f9\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc"
    U"\u00df\u0153\u00eb\u00ef\u00ff\u00a1\u00bf\u00ab\u00bb"
    U"\u0410\u0411\u0416\u042f\u0401\u0430\u0431\u0436\u044f\u0451\u0439\u044b\u044d\u044e\u0449";

// The letters the font file lacks, or nothing when it cannot be opened as a font.
std::optional<std::u32string> missingLetters(const fs::path& file) {
  // SDL_ttf is started at the first font and left running, so later fonts find it ready.
  if (!TTF_WasInit() && TTF_Init() != 0) return std::nullopt;
  // The size is needed to open the font but has no bearing on the answer: the loop asks whether a
  // glyph exists and draws nothing.
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), 16);
  if (!font) return std::nullopt;
  std::u32string missing;
  for (const char32_t* c = kLetters; *c; ++c)
    if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(*c))) missing += *c;
  TTF_CloseFont(font);
  return missing;
}

// Turns the missing letters back into text for the report. U+0416 becomes 0xC0 | 0x10 and 0x80 |
// 0x16, that is D0 96. Three bytes are the most it writes, enough for kLetters, whose highest
// letter is U+0451.
std::string utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += static_cast<char>(0xC0 | (c >> 6)), out += static_cast<char>(0x80 | (c & 0x3F));
    else out += static_cast<char>(0xE0 | (c >> 12)), out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
         out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

// Checks the font table from both sides: each name the app uses must have an entry, and each
// entry, used or not, must lead to an installed font that has the letters of kLetters.
void checkFonts(const fs::path& pack, const std::vector<std::string>& fontNames, Report& report) {
  const std::string name = "resource/fonts/fonts.json";
  report.checked();
  auto text = readWhole(pack / name);
  if (!text) return report.fail(name, "missing font table");
  // With exceptions turned off by the last argument, a syntax error gives a discarded value, which
  // the next line tests.
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return report.fail(name, "not a JSON object of font name to file");
  for (const auto& font : fontNames)
    if (!doc.contains(font)) report.fail(name, "no file for the font \"" + font + "\"");
  for (auto& [font, file] : doc.items()) {
    if (!file.is_string()) {
      report.fail(name, "the entry \"" + font + "\" is not a file name");
      continue;
    }
    fs::path p = file.get<std::string>();
    // Relative entries are resolved against the font folder; absolute ones, such as a system font,
    // are used as they stand.
    if (p.is_relative()) p = (pack / "resource/fonts") / p;
    if (!isFile(p)) {
      report.fail(name, "the font \"" + font + "\" maps to " + p.string() + ", which is not installed (scripts/setup installs the font packages)");
      continue;
    }
    auto missing = missingLetters(p);
    if (!missing) report.fail(name, "the font \"" + font + "\" maps to " + p.string() + ", which is not a readable font");
    else if (!missing->empty())
      report.fail(name, "the font \"" + font + "\" (" + p.filename().string() + ") lacks the letters " + utf8(*missing));
  }
}

// Gathers the keys while checking each string's translations, then compares them with the keys the
// app looks up. Without a parsed <strings> element there is nothing to compare, so those failures
// return at once; later ones are collected so that one run shows them all.
void checkStrings(const fs::path& pack, const std::vector<std::string>& languages,
                  const std::vector<std::string>& requiredKeys, Report& report) {
  const std::string name = "resource/strings.lan";
  report.checked();
  auto text = readWhole(pack / name);
  if (!text) return report.fail(name, "missing translation table");
  if (!isUtf8(*text)) report.fail(name, "not UTF-8 text");
  std::unique_ptr<XmlNode> root;
  try {
    root = XmlParser().ParseXmlText(*text);
  } catch (const XmlError& e) {
    return report.fail(name, std::string("does not parse: ") + e.what());
  }
  const XmlNode* strings = root->child("strings");
  if (!strings) return report.fail(name, "has no <strings> element");
  // The language the <original> texts are written in; a table that does not name it counts as
  // English.
  const std::string source = strings->attr("originallanguage").value_or("en");
  std::set<std::string> keys;
  for (const XmlNode* s : strings->children("string")) {
    const XmlNode* original = s->child("original");
    if (!original || original->text().empty()) {
      report.fail(name, "a <string> has no <original> text");
      continue;
    }
    const std::string key = original->text();
    if (key.find('\n') != std::string::npos) report.fail(name, "the key \"" + key + "\" spans lines");
    // The second copy is reported and then skipped, so its translations are not checked: they
    // would never be shown.
    if (!keys.insert(key).second) {
      report.fail(name, "the key \"" + key + "\" appears twice; the app keeps only the first");
      continue;
    }
    // The source language is covered by the key itself. With source "en", languages en, fr and de,
    // and only a French translation, the set is {en, fr} and just "de" is reported. An empty
    // translation counts as absent.
    std::set<std::string> have{source};
    if (const XmlNode* tr = s->child("translations"))
      for (const XmlNode* t : tr->children("translation"))
        if (auto lang = t->attr("lang"); lang && !t->text().empty()) have.insert(*lang);
    for (const auto& lang : languages)
      if (!have.count(lang)) report.fail(name, "the key \"" + key + "\" has no \"" + lang + "\" translation");
  }
  for (const auto& key : requiredKeys)
    if (!keys.count(key)) report.fail(name, "the app looks up \"" + key + "\", which the table lacks");
}

// Compares the voice folders with each other as well as with the required ids: an id found in one
// language is expected in all of them.
void checkVoices(const fs::path& pack, const std::vector<std::string>& languages,
                 const std::vector<std::string>& requiredIds, Report& report) {
  const fs::path speech = pack / "resource/speech";
  std::map<std::string, std::set<std::string>> byLanguage;
  // Starts from the ids the app plays and grows with each file found. If only the "en" folder
  // holds hello.mp3, "hello" joins the set and every other language with a folder is told it lacks
  // it.
  std::set<std::string> all(requiredIds.begin(), requiredIds.end());
  for (const auto& lang : languages) {
    auto& ids = byLanguage[lang];
    if (!isFolder(speech / lang)) {
      report.fail("resource/speech/" + lang, "missing voice folder");
      continue;
    }
    std::error_code ec;
    for (fs::directory_iterator it(speech / lang, ec), end; !ec && it != end; it.increment(ec)) {
      const auto& e = *it;
      // A folder that happens to end in ".mp3" is no voice.
      if (e.path().extension() != ".mp3" || !isFile(e.path())) continue;
      report.checked();
      ids.insert(e.path().stem().string());
      all.insert(e.path().stem().string());
    }
  }
  // Runs after all folders are read, since the set is complete only then. A language without a
  // folder is left out here; it was reported once above, not again for each voice.
  for (const auto& id : all)
    for (const auto& lang : languages)
      if (isFolder(speech / lang) && !byLanguage[lang].count(id))
        report.fail("resource/speech/" + lang + "/" + id + ".mp3", "missing voice (other languages have it, or the app plays it)");
}

void checkParticles(const fs::path& pack, const std::vector<ParticleNeed>& needs, Report& report) {
  // Every definition of the shared folder, and those the app names elsewhere (a book's own,
  // beside files of other kinds).
  const fs::path shared = pack / "resource/particles";
  // A set, so that a definition both lying in the shared folder and named by a need is read once.
  std::set<fs::path> files;
  std::error_code ec;
  if (isFolder(shared))
    for (fs::directory_iterator it(shared, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".json") files.insert(it->path());
  for (const auto& need : needs)
    if (isFile(pack / need.definition)) files.insert(pack / need.definition);
  // Keyed by the path relative to the pack, because the needs are looked up below by their
  // definition path in that form.
  std::map<std::string, double> durations;
  for (const fs::path& file : files) {
    const fs::path folder = file.parent_path();
    const std::string name = relName(pack, file);
    report.checked();
    // An unreadable file becomes empty text, which does not parse, so it is reported by the same
    // branch as broken JSON.
    auto doc = nlohmann::json::parse(readWhole(file).value_or(""), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      report.fail(name, "not a JSON object");
      continue;
    }
    // The texture is looked for beside the definition, so a book's own particles use the book's
    // own pictures.
    auto texture = doc.find("textureFileName");
    if (texture == doc.end() || !texture->is_string() || texture->get<std::string>().empty())
      report.fail(name, "has no textureFileName");
    else if (!isFile(folder / texture->get<std::string>()))
      report.fail(name, "names the texture " + relName(pack, folder / texture->get<std::string>()) + ", which is missing");
    for (const char* key : {"maxParticles", "particleLifespan"})
      if (!doc.contains(key) || !doc[key].is_number() || doc[key].get<double>() <= 0)
        report.fail(name, std::string(key) + " must be a number above 0, or the emitter shows nothing");
    const auto duration = doc.find("duration");
    if (duration != doc.end() && !duration->is_number()) {
      report.fail(name, "its duration is not a number");
      durations[name] = std::nan("");  // told once: a burst or not, it is neither
      continue;
    }
    // A definition without a duration counts as emitting until stopped, the same as an explicit
    // -1.
    durations[name] = duration == doc.end() ? -1.0 : duration->get<double>();
  }
  for (const auto& need : needs) {
    auto it = durations.find(need.definition);
    if (it == durations.end()) {
      report.fail(need.definition, "missing particle definition");
      continue;
    }
    // A burst must end by itself, so 0 and -1 both fail; an emitter that is not a burst fails only
    // above 0. A NaN stored above is false in both comparisons, so no second message follows.
    if (need.burst && it->second <= 0) report.fail(need.definition, "must be a burst: give it a duration above 0");
    if (!need.burst && it->second > 0) report.fail(need.definition, "must emit until stopped: give it duration -1");
  }
}

// Opens each picture, sound and JSON file under the pack, whether or not anything names it. Other
// extensions are passed over.
void checkMediaFiles(const fs::path& pack, Report& report) {
  if (!isFolder(pack)) return;
  std::vector<fs::path> unreadable;
  for (const auto& file : filesUnder(pack, &unreadable)) {
    const std::string ext = file.extension().string();
    const std::string name = relName(pack, file);
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
      report.checked();
      auto px = imagePixelSize(file);
      if (!px || px->width <= 0 || px->height <= 0) {
        report.fail(name, "is not a readable picture");
        continue;
      }
      // The header alone passes a cut-off file; the app decodes the whole picture.
      SDL_Surface* decoded = IMG_Load(file.string().c_str());
      if (!decoded) report.fail(name, std::string("does not decode (cut off or damaged?): ") + IMG_GetError());
      // SDL_FreeSurface accepts null, so the failed decode needs no branch of its own.
      SDL_FreeSurface(decoded);
    } else if (ext == ".mp3") {
      report.checked();
      auto bytes = readWhole(file).value_or("");
      // An MP3 starts either with an ID3 tag or directly with a frame, whose first eleven bits are
      // set: FF FB passes, since 0xFB & 0xE0 is 0xE0. This tells a foreign file from one that has
      // the right start but no playable length.
      const bool tagged = bytes.compare(0, 3, "ID3") == 0;
      const bool frame = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                         (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0;
      if (!tagged && !frame) report.fail(name, "is not an MP3 file");
      else if (engine::mp3LengthMs(bytes).value_or(0) <= 0) report.fail(name, "has no sound in it (cut off?)");
    } else if (ext == ".json") {
      report.checked();
      auto text = readWhole(file);
      if (!text) report.fail(name, "cannot be read");
      else if (nlohmann::json::parse(*text, nullptr, false).is_discarded()) report.fail(name, "is not JSON");
    }
  }
  // These entries have no readable type, so the loop above never saw them.
  for (const auto& entry : unreadable)
    report.fail(relName(pack, entry), "cannot be looked at: a link in a loop or to nothing");
}

// Runs the checks on one shared report; none stops the others, so a single run collects the faults
// of the whole pack.
Report validatePack(const fs::path& pack) {
  Report report;
  checkRequiredFiles(pack, requiredFiles(), report);
  checkImageSizes(pack, imageSizes(), report);
  checkFonts(pack, fontNames(), report);
  checkStrings(pack, languages(), stringKeys(), report);
  // Stays silent when the table is missing or does not parse, and when a font does not open,
  // relying on the string and font checks above to report those. Dropping either of them would
  // hide such faults.
  checkStringGlyphs(pack, languages(), textFonts(), fontNames(), fontSubstitutions(), report);
  checkVoices(pack, languages(), voiceIds(), report);
  checkParticles(pack, particleNeeds(), report);
  checkMediaFiles(pack, report);
  checkSkeletons(pack, skeletonNeeds(), report);
  checkXmlFiles(pack, report, layerNeeds());
  checkLayerNeeds(pack, layerNeeds(), report);
  checkInventoryPieces(pack, report);
  checkMazes(pack, allMazeLayouts(), report);
  checkPipesLevels(pack, report);
  checkMenuZooms(pack, menuLayers(), report);
  checkFloorLayers(pack, floorLayers(), 10, report);
  checkFlowLevels(pack, report);
  checkWordSearchLevels(pack, report);
  checkMemoryDoors(pack, languages(), report);
  checkJigsawPuzzles(pack, report);
  checkPicturePuzzles(pack, report);
  checkBooks(pack, languages(), fontSubstitutions(), report);
  return report;
}

}  // namespace pawlette::packcheck
