#pragma once
// The checks of a resource pack folder. Each adds its findings to the report; validatePack
// runs them all against the app's expectations (tables.h). The checks that take their
// expectations as arguments can be run on small packs of their own.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "packcheck/report.h"
#include "packcheck/tables.h"

namespace pawlette {
class XmlNode;
}

namespace pawlette::packcheck {

namespace fs = std::filesystem;

// Everything below against the app's tables.
Report validatePack(const fs::path& pack);

void checkRequiredFiles(const fs::path& pack, const std::vector<std::string>& files, Report& report);
void checkImageSizes(const fs::path& pack, const std::vector<ImageSize>& sizes, Report& report);
void checkFonts(const fs::path& pack, const std::vector<std::string>& fontNames, Report& report);
// Every text of resource/strings.lan, in every language, has each of its letters in the font
// it is drawn in, after that language's substitutions: none comes out as a missing-glyph box.
void checkStringGlyphs(const fs::path& pack, const std::vector<std::string>& languages,
                       const std::vector<TextFonts>& textFonts, const std::vector<std::string>& allFonts,
                       const std::vector<FontRule>& substitutions, Report& report);
void checkStrings(const fs::path& pack, const std::vector<std::string>& languages,
                  const std::vector<std::string>& requiredKeys, Report& report);
void checkVoices(const fs::path& pack, const std::vector<std::string>& languages,
                 const std::vector<std::string>& requiredIds, Report& report);
void checkParticles(const fs::path& pack, const std::vector<ParticleNeed>& needs, Report& report);
// Every picture and sound of the pack is what its name says: a PNG or JPEG with a size, an
// MP3 that starts with a tag or a frame (not, say, a stub left by a large-file store).
void checkMediaFiles(const fs::path& pack, Report& report);

// Every skeleton JSON in the pack reads, its atlas and page exist and match, and every bone,
// slot, attachment and event it names is there; then each skeleton the app uses has the
// animations it asks for.
void checkSkeletons(const fs::path& pack, const std::vector<SkeletonNeed>& needs, Report& report);
void checkSkeletonFile(const fs::path& pack, const fs::path& json, Report& report);

// Every XML file parses with the app's reader; layer files follow the authoring rules and
// every file their items name exists, named from the folder the needs give for that file
// (else the file's own folder).
void checkXmlFiles(const fs::path& pack, Report& report, const std::vector<LayerNeed>& needs = {});
void checkLayerFile(const fs::path& pack, const fs::path& xml, Report& report, const std::string& folder = "");
// The items of one layer element of the file name (a layer file, or a book holding layers):
// each has a known type and a position, and every file it names exists in folder.
void checkLayerElement(const fs::path& pack, const std::string& name, const XmlNode& layer, const std::string& folder,
                       Report& report);
// Each layer file a screen builds exists and holds every id the screen looks up.
void checkLayerNeeds(const fs::path& pack, const std::vector<LayerNeed>& needs, Report& report);

// The pack's fonts (resource/fonts/fonts.json), each opened once, asked which letters of a
// text they lack: SDL_ttf draws a box for each, which a child cannot read.
class Fonts;
class PackFonts {
 public:
  explicit PackFonts(const fs::path& pack);
  ~PackFonts();
  PackFonts(const PackFonts&) = delete;
  PackFonts& operator=(const PackFonts&) = delete;
  // Each letter of text the font lacks, once; "" when it has them all or is no font of the
  // pack (the font check reports those). file: the font's file name, for the message.
  std::string missing(const std::string& font, const std::string& text, std::string* file = nullptr);

 private:
  std::unique_ptr<Fonts> fonts_;
};

// The font a text asked for in font is drawn in, in that language.
std::string substitutedFont(const std::string& font, const std::string& language, const std::vector<FontRule>& rules);

// The books of the pack, resource/books/<book>/scenes.xml: see books.cpp.
void checkBooks(const fs::path& pack, const std::vector<std::string>& languages, const std::vector<FontRule>& substitutions,
                Report& report);

// A colouring game item of a book whose files lie in folder (see colourgames.cpp); name is the
// book file the findings are filed under.
void checkColourGame(const fs::path& pack, const std::string& name, const XmlNode& item, const std::string& folder,
                     Report& report);

// The pixel size of a PNG or JPEG file, or nothing when it is neither or is damaged.
struct PixelSize {
  int width = 0, height = 0;
};
std::optional<PixelSize> imagePixelSize(const fs::path& file);

// The whole file as text, or nothing when it cannot be read or is no plain file (a pipe
// would block the check for good).
std::optional<std::string> readWhole(const fs::path& file);
bool isUtf8(const std::string& text);

// Whether the path is a plain file / a folder, following links; false, never an exception,
// for a link in a loop or to nothing.
bool isFile(const fs::path& path);
bool isFolder(const fs::path& path);

// Every plain file under the folder, walked without following links to folders. Entries that
// cannot be looked at (a link in a loop or to nothing, a folder that cannot be opened) are
// left out, and added to unreadable when it is given.
std::vector<fs::path> filesUnder(const fs::path& folder, std::vector<fs::path>* unreadable = nullptr);

}  // namespace pawlette::packcheck
