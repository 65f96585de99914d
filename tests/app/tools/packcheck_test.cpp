// The pack validator on small packs written by each test: every kind of fault it exists to
// catch is reported, naming the file, and a sound pack passes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "packcheck/checks.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;

namespace {

using packfiles::put;
using packfiles::putPng;

// The sound skeleton that the fault cases start from. Its two attachments have regions of the same
// names in kAtlas, and its animation ends with the rotate key at time 1. The cases change it by
// searching for short pieces of this text, and the first match counts, so a piece such as "rotate"
// must not turn up earlier in it.
const char* kSkeleton = R"({
 "skeleton": {"spine": "4.1.24"},
 "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 100}],
 "slots": [{"name": "face", "bone": "head", "attachment": "smile"}],
 "skins": [{"name": "default", "attachments": {"face": {
   "smile": {"width": 40, "height": 20}, "frown": {"width": 40, "height": 20}}}}],
 "events": {"playFX": {"string": ""}},
 "animations": {
  "idle": {"bones": {"head": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 5}]}},
           "slots": {"face": {"attachment": [{"time": 0, "name": "frown"}]}},
           "events": [{"time": 0.5, "name": "playFX", "string": "tap"}]}
 }
})";

// Both regions fit the 100 x 50 page: frown starts at x = 50 and is 40 wide, so it ends at 90. The
// fault case that moves it to x = 80 makes it end at 120, past the edge.
const char* kAtlas = "cat.png\nsize: 100, 50\nfilter: Linear, Linear\nsmile\nbounds: 2, 2, 40, 20\nfrown\nbounds: 50, 2, 40, 20\n";

struct SkeletonPack {
  testing_support::TempDir dir;
  // pageW changes the picture alone, while the atlas text goes on saying 100. A width of 128
  // therefore makes the two disagree.
  SkeletonPack(std::string json = kSkeleton, std::string atlas = kAtlas, int pageW = 100) {
    put(dir / "c/cat.json", json);
    put(dir / "c/cat.atlas", atlas);
    putPng(dir / "c/cat.png", pageW, 50);
  }
  // With no needs the skeletons lying in the pack are still checked, which is what the fault cases
  // rely on. Files are read when this is called, so a test may change the folder between building
  // the pack and checking it.
  Report check(std::vector<SkeletonNeed> needs = {}) {
    Report r;
    checkSkeletons(dir.path(), needs, r);
    return r;
  }
};

// Changes the first occurrence and leaves later ones. If the piece is not there, find gives npos
// and replace throws std::out_of_range, so a case that no longer matches the skeleton or atlas
// text stops the test instead of checking an undamaged pack.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

}  // namespace

TEST(PackSkeletons, ASoundSkeletonWithItsAnimationsPasses) {
  SkeletonPack pack;
  Report r = pack.check({{"c/cat.json", {"idle"}}});
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.problems()[0].message);
}

TEST(PackSkeletons, EachFaultIsReported) {
  struct Case {
    const char* what;
    std::string json, atlas;
    int pageWidth;
    std::string expected;
  };
  // Each case changes the skeleton, the atlas or the page width and leaves the rest sound. The
  // animation of no length needs two edits: with the last rotate key moved from 1 to 0, the event
  // at 0.5 would still give it a length, so that goes to 0 too.
  const std::vector<Case> cases = {
      {"region missing from the atlas", kSkeleton, replaced(kAtlas, "frown\nbounds: 50, 2, 40, 20\n", ""), 100, "region frown"},
      {"animation on an unknown bone", replaced(kSkeleton, "\"head\": {\"rotate\"", "\"tail\": {\"rotate\""), kAtlas, 100, "unknown bone tail"},
      {"timeline the runtime does not read", replaced(kSkeleton, "\"rotate\"", "\"shear\""), kAtlas, 100, "shear timeline"},
      {"attachment key naming nothing", replaced(kSkeleton, "\"name\": \"frown\"", "\"name\": \"grin\""), kAtlas, 100, "grin"},
      {"undefined event", replaced(kSkeleton, "\"name\": \"playFX\"", "\"name\": \"boom\""), kAtlas, 100, "event boom"},
      {"parent defined later", replaced(kSkeleton, "\"parent\": \"root\"", "\"parent\": \"neck\""), kAtlas, 100, "parent"},
      {"page size differs from the picture", kSkeleton, kAtlas, 128, "128 x 50"},
      {"region outside its page", kSkeleton, replaced(kAtlas, "50, 2, 40, 20", "80, 2, 40, 20"), 100, "outside its page"},
      {"animation of no length", replaced(replaced(kSkeleton, "{\"time\": 1, \"value\": 5}", "{\"time\": 0, \"value\": 5}"),
                                          "\"time\": 0.5", "\"time\": 0"), kAtlas, 100, "lasts no time"},
  };
  for (const auto& c : cases) {
    SkeletonPack pack(c.json, c.atlas, c.pageWidth);
    Report r = pack.check();
    EXPECT_TRUE(r.mentions(c.expected)) << c.what;
    // The text stops at the dot, so a fault may be told of the skeleton, its atlas or its page
    // picture.
    EXPECT_TRUE(r.mentions("c/cat.")) << c.what << ": the problem names the file";
  }
}

TEST(PackSkeletons, MissingAnimationsAndSkeletonsTheAppUsesAreReported) {
  SkeletonPack pack;
  Report r = pack.check({{"c/cat.json", {"idle", "ok"}}, {"c/dog.json", {"idle"}}});
  EXPECT_TRUE(r.mentions("no animation \"ok\""));
  EXPECT_TRUE(r.mentions("c/dog.json"));
  // One line for the animation "ok" and one for the absent dog skeleton. The "idle" wanted from
  // that skeleton adds no line of its own.
  EXPECT_EQ(r.problems().size(), 2u);
}

TEST(PackSkeletons, ASkeletonWithoutItsAtlasIsReported) {
  SkeletonPack pack;
  fs::remove(pack.dir / "c/cat.atlas");
  EXPECT_TRUE(pack.check().mentions("has no atlas"));
}

TEST(PackStrings, EveryKeyNeedsEveryLanguageAndTheKeysTheAppLooksUp) {
  testing_support::TempDir dir;
  put(dir / "resource/strings.lan",
      "<?xml version=\"1.0\"?>\n<strings originallanguage=\"en\">\n"
      "<string><original>Hello</original><translations><translation lang=\"es\">Hola</translation>"
      "<translation lang=\"de\">Hallo</translation></translations></string>\n"
      "<string><original>Bye</original><translations><translation lang=\"es\">Adiós</translation>"
      "<translation lang=\"de\"></translation></translations></string>\n"
      "<string><original>Hello</original><translations><translation lang=\"es\">Buenas</translation></translations></string>\n"
      "</strings>\n");
  Report r;
  checkStrings(dir.path(), {"en", "es", "de"}, {"Hello", "Language"}, r);
  EXPECT_TRUE(r.mentions("\"Bye\" has no \"de\""));  // an empty text counts as missing
  EXPECT_FALSE(r.mentions("\"Hello\" has no"));     // the source language needs no translation
  EXPECT_TRUE(r.mentions("\"Hello\" appears twice"));
  EXPECT_TRUE(r.mentions("looks up \"Language\""));
  // The three are the empty German text of "Bye", the second "Hello" and the key "Language". The
  // second "Hello" has no German text either, but it is told as a duplicate and not as a missing
  // translation.
  EXPECT_EQ(r.problems().size(), 3u);
}

TEST(PackStrings, AnUnclosedElementIsAParseError) {
  testing_support::TempDir dir;
  // The entry inside is closed properly; it is the strings root that stays open.
  put(dir / "resource/strings.lan", "<strings><string><original>Hi</original></string>");
  Report r;
  checkStrings(dir.path(), {"en"}, {}, r);
  EXPECT_TRUE(r.mentions("does not parse"));
}

TEST(PackVoices, AVoiceOfOneLanguageMustExistInEveryLanguage) {
  testing_support::TempDir dir;
  for (const char* f : {"en/intro.mp3", "en/extra.mp3", "fr/intro.mp3"}) put(dir / "resource/speech" / f, "x");
  Report r;
  // The voices wanted come from two places. "extra" is not in the list, but English has it, so
  // French must have it too. "mainmenu" is in no folder, so the list alone can show that it is
  // missing.
  checkVoices(dir.path(), {"en", "fr", "ru"}, {"intro", "mainmenu"}, r);
  EXPECT_TRUE(r.mentions("resource/speech/fr/extra.mp3"));
  EXPECT_TRUE(r.mentions("resource/speech/en/mainmenu.mp3"));
  EXPECT_TRUE(r.mentions("resource/speech/ru"));  // no folder at all
  EXPECT_FALSE(r.mentions("en/intro"));
}

TEST(PackLayers, AuthoringRulesAndNamedFilesAreChecked) {
  testing_support::TempDir dir;
  putPng(dir / "resource/common/star.png", 10, 10);
  putPng(dir / "resource/screen/sky.png", 10, 10);
  // Most items here carry one trait to be judged. The group's iscommonresource sends its children
  // to resource/common, where star.png exists and moon.png does not. "lost" has a width but
  // neither top nor left. "spaced" has a blank before an equals sign of the tag itself. The
  // emitter names its definition without the extension, so sparkle is looked for as sparkle.json
  // beside the layer.
  put(dir / "resource/screen/screen.xml",
      "<layer id=\"a\">\n"
      "<item type=\"image\" id=\"sky\" top=\"0\" left=\"0\" width=\"10\" height=\"10\" actions=\"a = b\">sky.png</item>\n"
      "<item type=\"group\" id=\"g\" top=\"0\" left=\"0\" iscommonresource=\"1\">\n"
      " <item type=\"image\" id=\"star\" top=\"0\" left=\"0\"><file>star.png</file></item>\n"
      " <item type=\"image\" id=\"moon\" top=\"0\" left=\"0\"><file>moon.png</file></item>\n"
      "</item>\n"
      "<item type=\"image\" id=\"lost\" width=\"10\">sky.png</item>\n"
      "<item type=\"image\" id =\"spaced\" top=\"0\" left=\"0\">sky.png</item>\n"
      "<item type=\"emitter\" id=\"fx\" top=\"0\" left=\"0\">sparkle</item>\n"
      "<item type=\"widget\" id=\"odd\" top=\"0\" left=\"0\"/>\n"
      "</layer>\n");
  Report r;
  checkXmlFiles(dir.path(), r);
  EXPECT_TRUE(r.mentions("resource/common/moon.png"));  // the group's folder passed to its child
  EXPECT_FALSE(r.mentions("star.png"));
  // The blanks in this item's actions, "a = b", stand inside a quoted value, so they must not be
  // taken for blanks around an attribute's equals sign.
  EXPECT_FALSE(r.mentions("\"sky\""));
  EXPECT_TRUE(r.mentions("\"lost\" has no position"));
  EXPECT_TRUE(r.mentions("blank around \"=\" in <item type=\"image\" id =\"spaced\""));
  EXPECT_TRUE(r.mentions("resource/screen/sparkle.json"));
  EXPECT_TRUE(r.mentions("unknown type \"widget\""));
  EXPECT_TRUE(r.mentions("resource/screen/screen.xml"));
}

TEST(PackLayers, AScreensLayerHoldsItsIdsAndNamesFilesFromItsScreensFolder) {
  testing_support::TempDir dir;
  // A layer in a folder of its own whose screen reads its files from the folder above, and
  // a gate-style file with the layer inside a scene.
  put(dir / "resource/t/inner/t.xml",
      "<layer><item type=\"group\" id=\"g\" top=\"0\" left=\"0\">"
      "<item type=\"image\" id=\"logo\" top=\"0\" left=\"0\">inner/logo.png</item></item></layer>\n");
  put(dir / "resource/g/g.xml",
      "<scene id=\"gate\"><layer><item type=\"image\" id=\"pad\" top=\"0\" left=\"0\">pad.png</item></layer></scene>\n");
  putPng(dir / "resource/t/inner/logo.png", 4, 4);
  putPng(dir / "resource/g/pad.png", 4, 4);
  // Each need gives the layer file, the folder its screen reads files from, and the ids that must
  // be in it. From resource/t/ the name inner/logo.png leads to resource/t/inner/logo.png, which
  // exists. "rays" and "button1" are in neither layer, and the third file does not exist.
  const std::vector<LayerNeed> needs{{"resource/t/inner/t.xml", "resource/t/", {"g", "logo", "rays"}},
                                     {"resource/g/g.xml", "resource/g/", {"pad", "button1"}},
                                     {"resource/none.xml", "resource/", {"x"}}};
  Report r;
  // The needs are passed here for their folders, which decide where a layer's pictures are looked
  // for. The ids are compared by checkLayerNeeds below, which adds to the same report.
  checkXmlFiles(dir.path(), r, needs);
  EXPECT_FALSE(r.mentions("logo.png")) << "named from the screen's folder";
  checkLayerNeeds(dir.path(), needs, r);
  EXPECT_TRUE(r.mentions("has no item \"rays\""));
  EXPECT_TRUE(r.mentions("has no item \"button1\""));
  EXPECT_FALSE(r.mentions("\"logo\"")) << "nested ids count";
  EXPECT_FALSE(r.mentions("\"pad\""));
  EXPECT_TRUE(r.mentions("resource/none.xml"));
  // Without the need, the same layer names its picture from its own folder, which lacks it.
  Report plain;
  checkXmlFiles(dir.path(), plain);
  // The layer's own folder, resource/t/inner/, joined with inner/logo.png gives "inner" twice.
  EXPECT_TRUE(plain.mentions("resource/t/inner/inner/logo.png"));
}

TEST(PackLayers, CommentsAndBrokenFilesAreReported) {
  testing_support::TempDir dir;
  // This file is well formed, so the comment is what it can be reported for; the next one closes
  // its layer while a group is still open, which makes it fail to parse.
  put(dir / "resource/a/a.xml", "<layer>\n<!-- old -->\n</layer>\n");
  put(dir / "resource/b/b.xml", "<layer><item type=\"group\" top=\"0\" left=\"0\"></layer>\n");
  Report r;
  checkXmlFiles(dir.path(), r);
  EXPECT_TRUE(r.mentions("XML comment"));
  EXPECT_TRUE(r.mentions("resource/b/b.xml"));
  EXPECT_TRUE(r.mentions("does not parse"));
}

TEST(PackPictures, SizesMatchWhatTheAppDrawsGivingOneUnitForRounding) {
  testing_support::TempDir dir;
  putPng(dir / "a.png", 130, 91);
  putPng(dir / "b.png", 140, 101);
  put(dir / "c.png", "not a picture");
  Report r;
  // The first picture is 130 x 91 for 129.6 x 90.9, less than one unit off each way. The second
  // has the right height, but its width is 140 for 144, and one side out of range is enough. The
  // third exists but cannot be read as a picture, and the fourth is not there.
  checkImageSizes(dir.path(), {{"a.png", 129.6, 90.9}, {"b.png", 144, 101}, {"c.png", 1, 1}, {"d.png", 1, 1}}, r);
  EXPECT_FALSE(r.mentions("a.png"));
  EXPECT_TRUE(r.mentions("140 x 101"));
  EXPECT_TRUE(r.mentions("c.png"));
  EXPECT_TRUE(r.mentions("d.png"));
}

TEST(PackMedia, PicturesAndSoundsMustBeWhatTheirNamesSay) {
  testing_support::TempDir dir;
  putPng(dir / "a/ok.png", 4, 4);
  // This is the text Git LFS leaves in place of a file whose content was not fetched: the name
  // says PNG, the bytes do not.
  put(dir / "a/stub.png", "version https://git-lfs.github.com/spec/v1\n");
  // One whole MPEG-1 layer III frame: 128 kbit/s at 44.1 kHz is 417 bytes.
  const std::string frame = std::string("\xff\xfb\x90\x00", 4) + std::string(413, '\0');
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // Ten bytes are a whole ID3v2 header, and its size field of 0 means that the sound frame follows
  // straight after it.
  const std::string tag("ID3\x04\0\0\0\0\0\0", 10);
  put(dir / "a/ok.mp3", tag + frame);
  put(dir / "a/raw.mp3", frame);
  put(dir / "a/text.mp3", "oid sha256:0000");
  // Cut off: a tag and no sound; a picture whose header is whole but whose pixels are not.
  put(dir / "a/cut.mp3", tag);
  // The PNG must be written before this, since value() throws when there is nothing to read. Of
  // its bytes, 8 are the signature and 25 the header chunk, so a cut at 40 keeps those 33 and
  // breaks off inside the next chunk.
  std::string png = readWhole(dir / "a/ok.png").value();
  put(dir / "a/cut.png", png.substr(0, 40));
  put(dir / "a/ok.json", "{\"a\": [1]}");
  put(dir / "a/broken.json", "{\"a\": [1}");
  Report r;
  checkMediaFiles(dir.path(), r);
  EXPECT_TRUE(r.mentions("a/stub.png"));
  EXPECT_TRUE(r.mentions("a/text.mp3"));
  EXPECT_TRUE(r.mentions("a/cut.mp3"));
  EXPECT_TRUE(r.mentions("a/cut.png"));
  EXPECT_TRUE(r.mentions("a/broken.json"));
  // The five are the two stubs, the two cut files and the broken JSON. raw.mp3 adds nothing, so a
  // sound without a tag in front is accepted.
  EXPECT_EQ(r.problems().size(), 5u);
}

TEST(PackParticles, DefinitionsNeedTheirTextureAndTheRightKindOfEmission) {
  testing_support::TempDir dir;
  const fs::path p = dir / "resource/particles";
  putPng(p / "star.png", 8, 8);
  put(p / "stars.json", R"({"textureFileName": "star.png", "maxParticles": 50, "particleLifespan": 1, "duration": -1})");
  put(p / "water.json", R"({"textureFileName": "drop.png", "maxParticles": 0, "particleLifespan": 1, "duration": -1})");
  Report r;
  // The flag says whether the app wants a burst. stars.json runs with duration -1 where a burst is
  // wanted, while water.json has the same duration and is not blamed for it.
  checkParticles(dir.path(), {{"resource/particles/stars.json", true}, {"resource/particles/water.json", false},
                              {"resource/particles/leaves.json", true}}, r);
  EXPECT_TRUE(r.mentions("must be a burst"));
  EXPECT_TRUE(r.mentions("resource/particles/drop.png"));
  EXPECT_TRUE(r.mentions("maxParticles"));
  EXPECT_TRUE(r.mentions("resource/particles/leaves.json"));
  // One line for stars.json, two for water.json (its texture and its maxParticles of 0), and one
  // for the absent leaves.json.
  EXPECT_EQ(r.problems().size(), 4u);
}

TEST(Pack, TheShippedPackPasses) {
  Report r = validatePack(PAWLETTE_SOURCE_DATA_DIR);
  // ADD_FAILURE does not end the test, so one run lists every problem of the pack.
  for (const auto& p : r.problems()) ADD_FAILURE() << p.file << ": " << p.message;
  // A report is also free of problems when nothing was looked at, for example with a wrong data
  // folder. The count rules that out.
  EXPECT_GT(r.filesChecked(), 300);
}

TEST(PackFonts, EveryFontNameMapsToAnInstalledFontFile) {
  testing_support::TempDir dir;
  put(dir / "resource/fonts/junk.ttf", "not a font");
  put(dir / "resource/fonts/fonts.json",
      R"({"Round": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Gone": "/nowhere/gone.ttf", "Junk": "junk.ttf"})");
  Report r;
  // "Gone" and "Junk" are not asked for here and are reported all the same: entries of the table
  // are checked whether or not a font of that name is wanted. "Round" passes only where the DejaVu
  // font is installed at the path given above.
  checkFonts(dir.path(), {"Round", "Title"}, r);
  EXPECT_TRUE(r.mentions("no file for the font \"Title\""));
  EXPECT_TRUE(r.mentions("/nowhere/gone.ttf"));
  EXPECT_TRUE(r.mentions("\"Junk\" maps to"));  // relative to the font table, and not a font
  EXPECT_FALSE(r.mentions("\"Round\""));         // the system sans covers every letter
  EXPECT_EQ(r.problems().size(), 3u);
}

TEST(PackFonts, EveryTextIsDrawnWithoutBoxesInItsFontAfterTheLanguagesSubstitution) {
  testing_support::TempDir dir;
  // Comfortaa has no U+0250 (ɐ) and no U+2605 (★); Andika has the first.
  put(dir / "resource/fonts/fonts.json", R"({"Title": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                            "Round": "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"})");
  put(dir / "resource/strings.lan",
      "<strings originallanguage=\"en\">\n"
      "<string><original>Turn</original><translations><translation lang=\"de\">\u0250</translation>"
      "<translation lang=\"ru\">\u0250</translation></translations></string>\n"
      "<string><original>Star \u2605</original></string>\n"
      "<string><original>Alert \u2605</original></string>\n"
      "</strings>\n");
  Report r;
  // The first table says which fonts draw a key, and an empty list leaves the key out of the
  // check. The list after it serves keys the table does not name. The last argument swaps fonts by
  // language: in "ru", "Title" becomes "Round". "Star" has no translations, so its source text is
  // tested in all three languages.
  checkStringGlyphs(dir.path(), {"en", "de", "ru"}, {{"Turn", {"Title"}}, {"Alert \u2605", {}}}, {"Title", "Round"},
                    {{"ru", "Title", "Round"}}, r);
  EXPECT_TRUE(r.mentions("(\"Turn\" in \"de\") has letters the font \"Title\" (Comfortaa-Bold.ttf) lacks"));
  EXPECT_FALSE(r.mentions("in \"ru\") has letters the font \"Title\""));  // drawn in Round there
  EXPECT_FALSE(r.mentions("\"Turn\" in \"en\""));                         // the source text is Latin
  // A key no table entry names may be drawn in any font; the system draws its alerts.
  EXPECT_TRUE(r.mentions("(\"Star \u2605\" in \"ru\") has letters the font \"Round\""));
  EXPECT_FALSE(r.mentions("Alert"));
  EXPECT_EQ(r.problems().size(), 6u);  // "Turn" in de; "Star" in en and de in both fonts, in ru in Round only
}
