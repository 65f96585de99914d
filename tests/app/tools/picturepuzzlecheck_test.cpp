// The checks of the floor-4 picture puzzles' own files: the pack passes; a fill-the-gaps game
// whose gap is not cut by its piece's mask, whose files are missing or of another size, or
// whose piece waits where a tap would put it in, is reported with where the fault is.
#include "packcheck/picturepuzzles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;

namespace {

const char* kPuzzles = "games/jigsawpuzzles/resource/puzzles.xml";

std::string problems(const Report& r) {
  std::string out;
  for (const auto& p : r.problems()) out += p.file + ": " + p.message + "\n";
  return out;
}

// The pack with its level file edited, and some files left out.
Report checkEdited(const std::string& from, const std::string& to, std::vector<fs::path> leftOut = {}) {
  std::string text = testing_support::readText(fs::path(PAWLETTE_SOURCE_DATA_DIR) / kPuzzles);
  if (!from.empty()) packfiles::replaceNth(text, from, to, 0);
  testing_support::TempDir pack;
  leftOut.emplace_back(kPuzzles);
  testing_support::linkTreeWithout(PAWLETTE_SOURCE_DATA_DIR, pack.path(), leftOut);
  testing_support::writeText(pack / kPuzzles, text);
  Report r;
  checkPicturePuzzles(pack.path(), r);
  return r;
}

// A pack edit: replace `from` by `to` in the level file, leave files out; the report then
// mentions `expected`.
struct Edit {
  const char* what;
  std::string from, to;
  std::vector<fs::path> leftOut;
  const char* expected;
};

void expectReported(const std::vector<Edit>& edits) {
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    const Report r = checkEdited(edit.from, edit.to, edit.leftOut);
    EXPECT_TRUE(r.mentions(edit.expected)) << problems(r);
  }
}

TEST(PicturePuzzleCheck, ThePacksPuzzlesPass) {
  Report r;
  checkPicturePuzzles(PAWLETTE_SOURCE_DATA_DIR, r);
  EXPECT_TRUE(r.ok()) << problems(r);
  EXPECT_GE(r.filesChecked(), 6 + 2 * 18 + 4 + 4) << "every fill-the-gaps base, piece and mask, and both picture sets";
}

TEST(PicturePuzzleCheck, AFillTheGapsGameTheChildCouldNotFinishIsReported) {
  // Level 1's first game: a circle at (215, 420) and a star at (470, 560), both 150 wide.
  const std::string circle = R"(left="215" top="420" originalleft="780" originaltop="330")";
  expectReported({
      {"a gap cut elsewhere", circle, R"(left="300" top="420" originalleft="780" originaltop="330")", {},
       "shows no gap cut by the mask of fill-the-gaps door 3 level 1 game 1 piece 1"},
      // The star's gap, given the circle's mask, which is open beyond the star's points.
      {"a gap of another piece's shape", R"(maskfile="fillthegaps/1_1_mask2.png")",
       R"(maskfile="fillthegaps/1_1_mask1.png")", {}, "shows no gap cut by the mask of fill-the-gaps door 3 level 1 game 1 piece 2"},
      {"a place off the base", circle, R"(left="50" top="420" originalleft="780" originaltop="330")", {},
       "piece 1's place is not on the base"},
      {"a piece waiting by its place", circle, R"(left="215" top="420" originalleft="260" originaltop="480")", {},
       "piece 1 waits so near its place that a tap puts it in"},
      {"a missing piece", "", "", {"games/jigsawpuzzles/resource/fillthegaps/2_1_piece3.png"},
       "missing or unreadable, drawn by fill-the-gaps door 3 level 2 game 1 piece 3"},
      {"a mask of another size", R"(width="150" height="150" left="215")", R"(width="140" height="140" left="215")", {},
       "is 150 x 150 pixels, drawn by the mask of fill-the-gaps door 3 level 1 game 1 piece 1 at 140 x 140"},
  });
}

TEST(PicturePuzzleCheck, APictureADoorDrawsThatIsNotThereIsReported) {
  expectReported({
      {"a rotation picture left out", "", "", {"games/jigsawpuzzles/resource/rotationpuzzle/scene3.jpg"},
       "missing or unreadable, drawn by the rotation puzzle's levels 2 and 3"},
      // Door 2 is the first door of four pictures.
      {"more rotation pictures than the set", R"(<puzzle numscenes="4">)", R"(<puzzle numscenes="5">)", {},
       "rotationpuzzle/scene5.jpg"},
      {"a one-by-one picture left out", "", "", {"games/jigsawpuzzles/resource/onebyonesquarepuzzle/image2.jpg"},
       "missing or unreadable, drawn by the one-by-one puzzle"},
  });
}

}  // namespace
