// The validator on damaged packs: each damage gives a line naming the file, and none makes it
// throw, crash or wait for good (a pipe, a link in a loop, a value of the wrong kind, nesting
// deeper than a recursive walk can take).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Opening a pipe for reading waits until someone opens it for writing, and no test does, so a
// check that simply opened the file would hang. mkfifo fails when the name is taken, so an
// existing file has to be removed first. A failed ASSERT here returns from this helper, not from
// the test that called it.
void pipe(const fs::path& file) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
}

std::string dump(const Report& r) {
  std::string out;
  for (const auto& p : r.problems()) out += p.file + ": " + p.message + "\n";
  return out;
}

// A skeleton the checks pass, with a placeholder for the damage.
std::string skeleton(const std::string& bone = "\"head\"", const std::string& time = "1",
                     const std::string& skins = R"([{"name": "default", "attachments": {"face": {"smile": {"width": 4, "height": 4}}}}])") {
  // The arguments are pasted in as raw JSON, so a text has to bring its own quotes: 7 makes a
  // number of the bone's name, and "soon" in quotes makes a text of the key time. The slot and the
  // animation go on naming "head" whatever the bone is called.
  return R"({"bones": [{"name": "root"}, {"name": )" + bone + R"(, "parent": "root"}],
 "slots": [{"name": "face", "bone": "head", "attachment": "smile"}], "skins": )" + skins + R"(,
 "animations": {"idle": {"bones": {"head": {"rotate": [{"time": 0}, {"time": )" + time + "}]}}}}}";
}

// Atlas and picture agree with each other (a page of 8 x 8) and hold the region "smile", so with
// these files the fault lies in the JSON passed in.
void putSkeleton(const fs::path& dir, const std::string& json) {
  put(dir / "c/cat.json", json);
  put(dir / "c/cat.atlas", "cat.png\nsize: 8, 8\nsmile\nbounds: 0, 0, 4, 4\n");
  putPng(dir / "c/cat.png", 8, 8);
}

}  // namespace

TEST(PackDamage, SkeletonValuesOfTheWrongKindAreReportedNotThrown) {
  struct Case {
    const char* what;
    std::string json;
  };
  // The last case is written out in full because skeleton() has no argument for the animations,
  // which it makes an object.
  const std::vector<Case> cases = {
      {"a bone named by a number", skeleton("7")},
      {"a key time that is text", skeleton("\"head\"", "\"soon\"")},
      {"skins that are names", skeleton("\"head\"", "1", R"(["default"])")},
      {"animations that are a list", R"({"bones": [{"name": "root"}], "animations": [1]})"},
  };
  for (const auto& c : cases) {
    testing_support::TempDir dir;
    putSkeleton(dir.path(), c.json);
    Report r;
    // Asking for "idle" takes the check on to looking up an animation in the damaged skeleton,
    // which must not throw either.
    EXPECT_NO_THROW(checkSkeletons(dir.path(), {{"c/cat.json", {"idle"}}}, r)) << c.what;
    EXPECT_TRUE(r.mentions("c/cat.json")) << c.what << "\n" << dump(r);
  }
}

TEST(PackDamage, ASkeletonTheAppNeedsThatIsNoJsonIsToldOnceAsSuch) {
  testing_support::TempDir dir;
  // The file is both found in the pack and asked for twice, with three different animation names.
  // None of them can be looked up in text that does not parse, and none may add a line of its own.
  putSkeleton(dir.path(), "{oops");
  Report r;
  // Two screens use it: its fault is one line, and it is not called missing.
  checkSkeletons(dir.path(), {{"c/cat.json", {"idle", "ok"}}, {"c/cat.json", {"idle", "enter"}}}, r);
  ASSERT_EQ(r.problems().size(), 1u) << dump(r);
  EXPECT_TRUE(r.mentions("is not a skeleton JSON"));
}

TEST(PackDamage, AParticleDurationThatIsTextIsOneLine) {
  testing_support::TempDir dir;
  const fs::path p = dir / "resource/particles";
  putPng(p / "star.png", 8, 8);
  put(p / "stars.json", R"({"textureFileName": "star.png", "maxParticles": 5, "particleLifespan": 1, "duration": "long"})");
  Report r;
  EXPECT_NO_THROW(checkParticles(dir.path(), {{"resource/particles/stars.json", true}}, r));
  // A burst is asked for as well, but a duration that is no number must not also be reported as
  // the wrong kind of emission.
  ASSERT_EQ(r.problems().size(), 1u) << dump(r);
  EXPECT_TRUE(r.mentions("duration is not a number"));
}

TEST(PackDamage, LinksInALoopAreReportedAndWalkedPast) {
  testing_support::TempDir dir;
  putPng(dir / "resource/a.png", 4, 4);
  fs::create_directories(dir / "resource/speech/en");
  // The target is relative to the link's own folder, so the link leads to itself. Following it is
  // an error and not simply "not found", and the std::filesystem calls that take no error code
  // throw on that.
  fs::create_directory_symlink("loop.mp3", dir / "resource/speech/en/loop.mp3");
  // This link and the next lead to each other, a loop of two steps. Both names are expected in the
  // report.
  fs::create_symlink("b.json", dir / "resource/a.json");
  fs::create_symlink("a.json", dir / "resource/b.json");
  fs::create_symlink("loop.xml", dir / "resource/loop.xml");
  fs::create_symlink("loop", dir / "resource/particles");
  Report r;
  EXPECT_NO_THROW({
    checkMediaFiles(dir.path(), r);
    checkSkeletons(dir.path(), {}, r);
    checkXmlFiles(dir.path(), r);
    checkVoices(dir.path(), {"en"}, {}, r);
    checkParticles(dir.path(), {}, r);
    checkRequiredFiles(dir.path(), {"resource/a.json"}, r);
  });
  for (const char* f : {"resource/speech/en/loop.mp3", "resource/a.json", "resource/b.json", "resource/loop.xml"})
    EXPECT_TRUE(r.mentions(f)) << f << "\n" << dump(r);
  // a.json has an entry in its folder, but nothing can be opened through it, so for a file the app
  // needs by name it counts as missing.
  EXPECT_TRUE(r.mentions("missing: the app opens this file by name"));
  // The sound picture lies beside the broken links and must not be blamed with them.
  EXPECT_FALSE(r.mentions("a.png"));
}

TEST(PackDamage, APipeWhereAFileShouldBeIsNeverWaitedOn) {
  testing_support::TempDir dir;
  pipe(dir / "resource/strings.lan");
  pipe(dir / "resource/fonts/fonts.json");
  pipe(dir / "resource/particles/stars.json");
  putSkeleton(dir.path(), skeleton());
  // putSkeleton has already written a real picture under this name, and pipe() needs the name to
  // be free.
  fs::remove(dir / "c/cat.png");
  pipe(dir / "c/cat.png");
  Report r;
  checkStrings(dir.path(), {"en"}, {}, r);
  checkFonts(dir.path(), {}, r);
  checkParticles(dir.path(), {}, r);
  checkSkeletons(dir.path(), {}, r);
  EXPECT_TRUE(r.mentions("resource/strings.lan"));
  EXPECT_TRUE(r.mentions("resource/fonts/fonts.json"));
  EXPECT_TRUE(r.mentions("resource/particles/stars.json"));
  EXPECT_TRUE(r.mentions("page image cat.png is missing or unreadable")) << dump(r);
}

TEST(PackDamage, AFolderNamedLikeAVoiceIsNoVoice) {
  testing_support::TempDir dir;
  put(dir / "resource/speech/en/intro.mp3", "x");
  // The name exists, so a check for existence alone would take this folder for the French voice.
  fs::create_directories(dir / "resource/speech/fr/intro.mp3");
  Report r;
  checkVoices(dir.path(), {"en", "fr"}, {"intro"}, r);
  EXPECT_TRUE(r.mentions("resource/speech/fr/intro.mp3")) << dump(r);
}

TEST(PackDamage, DeepNestingAndLongTagsInALayerAreReportedWithoutCrashing) {
  testing_support::TempDir dir;
  std::string deep = "<layer>";
  // As many groups are closed as are opened, so the file is balanced and it is the depth of 50000
  // that has to be reported.
  for (int i = 0; i < 50000; ++i) deep += "<item type=\"group\" top=\"0\" left=\"0\">";
  for (int i = 0; i < 50000; ++i) deep += "</item>";
  put(dir / "resource/deep/deep.xml", deep + "</layer>");
  put(dir / "resource/long/long.xml", "<layer><item type=\"group\" top=\"0\" left=\"0\" actions =\"" +
                                          std::string(300000, 'a') + "\"></item></layer>");
  Report r;
  checkXmlFiles(dir.path(), r);
  EXPECT_TRUE(r.mentions("groups deep")) << dump(r);
  // The fault is the blank before the equals sign, and the 300000 letters come after it. The text
  // expected here ends before that value.
  EXPECT_TRUE(r.mentions("blank around \"=\" in <item type=\"group\" top=\"0\" left=\"0\" actions =")) << dump(r);
}
