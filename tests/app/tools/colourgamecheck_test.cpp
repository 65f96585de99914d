// The colouring game check on a small book: a game with everything it names passes; each
// fault a child would meet (a colour the palette lacks, a series with nothing left to paint, a
// hole in the pictures, a drawing that does not read) is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packcheck/checks.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

using namespace pawlette::packcheck;
using packfiles::put;
using packfiles::putPng;

namespace {

const std::string kBook = R"~(<book id="b"><scenes><scene id="s" type="bookscene"><pages><page id="p" bound1="0"/></pages>
<layers><layer id="l" deep="1"><item type="game" id="c" gamemodule="paintandcolor.colourasreference" left="666" top="480">
<drawings path="d/" left="600" top="480" width="20" height="20"><drawing id="peru"/><drawing id="chile" serielength="2"/></drawings>
<menu><menubg width="10" height="10">bg.png</menubg><basebutton>ring.png</basebutton><basebuttonselected>ringon.png</basebuttonselected>
<buttons><button color="#e63946"/><button color="#ffffff"/></buttons></menu><reference/></item>
</layer></layers></scene></scenes></book>)~";

// The first area wants colour 2, the last of the book's two palette buttons, so raising it to 3 is
// enough to leave the palette.
const std::string kPeru = R"({"vectordrawing": 1, "width": 20, "height": 20, "areas": [
  {"colorId": 2, "polygons": [[0, 0, 10, 0, 10, 10]]}, {"polygons": [[10, 10, 20, 10, 20, 20]]}]})";
// Three areas against the book's serielength of 2 leave one to paint. A series of 3 would leave
// none, which is the fault one row below provokes.
const std::string kChile = R"({"vectordrawing": 1, "width": 20, "height": 20, "areas": [
  {"colorId": 12, "polygons": [[0, 0, 10, 0, 10, 10]]}, {"colorId": 12, "polygons": [[0, 10, 10, 10, 10, 20]]},
  {"colorId": 12, "polygons": [[10, 10, 20, 10, 20, 20]]}]})";

// An edit replaces text in one of the written files. With file "remove" it deletes a file instead:
// `to` is then its path from the pack's root, and `from` must stay empty, or the text lookup would
// find nothing under that name and fail the test.
struct Edit {
  std::string file, from, to;  // file "" is the book
};

Report checkPack(const Edit& edit = {}) {
  testing_support::TempDir dir;
  const auto book = dir / "resource/books/b";
  for (const char* pic : {"bg.png", "ring.png", "ringon.png", "flagbg.png", "d/peru.png", "d/chile.png"})
    putPng(book / pic, 10, 10);
  // The flags lie in the folder common to the pack, outside the book, one for each drawing id.
  for (const char* flag : {"peru", "chile"}) putPng(dir / ("resource/common/flagthumbs/" + std::string(flag) + ".png"), 10, 10);
  std::map<std::string, std::string> texts{{"scenes.xml", kBook}, {"d/peru.json", kPeru}, {"d/chile.json", kChile}};
  if (!edit.from.empty()) {
    std::string& text = texts[edit.file.empty() ? "scenes.xml" : edit.file];
    // Only the first match is changed, so replacing "{" in chile.json spoils the opening brace and
    // nothing else.
    const size_t at = text.find(edit.from);
    // A function that returns a Report cannot use ASSERT, so the test is marked failed here and
    // the next line guards the replace, which would throw on npos.
    EXPECT_NE(at, std::string::npos) << edit.from;
    if (at != std::string::npos) text.replace(at, edit.from.size(), edit.to);
  }
  for (const auto& [name, text] : texts) put(book / name, text);
  // This has to follow all the writing, since a file removed earlier would be put back.
  if (edit.file == "remove") std::filesystem::remove(dir / edit.to);
  Report r;
  checkBooks(dir.path(), {"en"}, {}, r);
  return r;
}

TEST(ColourGameCheck, AGameWithEverythingItNamesPasses) {
  const Report r = checkPack();
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
}

TEST(ColourGameCheck, EachFaultIsReported) {
  struct Row {
    Edit edit;
    std::string expected;
  };
  // Each row spoils one thing in a pack that otherwise passes, so the expected message can be
  // traced to that edit. Misspelling the attribute as "colour" makes the button's colour read as
  // empty, hence the \"\" in the second message.
  const Row rows[] = {
      {{"", R"(color="#ffffff")", R"(color="white")"}, "gives palette button 2 the colour \"white\""},
      {{"", R"(color="#e63946")", R"(colour="#e63946")"}, "gives palette button 1 the colour \"\""},
      {{"d/peru.json", R"("colorId": 2)", R"("colorId": 3)"}, "drawing \"peru\": area 1 wants colour 3, which the palette of 2 lacks"},
      {{"", R"(serielength="2")", R"(serielength="3")"}, "the series of 3 paints every area"},
      {{"d/chile.json", "[[0, 0, 10, 0, 10, 10]]", "[[0, 0, 10, 0]]"}, "area 1: its polygon 1 is not a list"},
      {{"", R"(<drawing id="peru"/>)", R"(<drawing id="../peru"/>)"}, "whose id cannot name its files"},
      {{"d/chile.json", "{", "["}, "resource/books/b/d/chile.json, which is not JSON"},
      // What the game names is there: its pictures, the panel, every drawing's files and flag.
      {{"remove", "", "resource/books/b/d/peru.png"}, "resource/books/b/d/peru.png"},
      {{"remove", "", "resource/books/b/d/chile.json"}, "resource/books/b/d/chile.json"},
      {{"remove", "", "resource/books/b/flagbg.png"}, "resource/books/b/flagbg.png"},
      {{"remove", "", "resource/common/flagthumbs/chile.png"}, "resource/common/flagthumbs/chile.png"},
      {{"remove", "", "resource/books/b/ringon.png"}, "resource/books/b/ringon.png"},
  };
  for (const auto& row : rows) {
    const Report r = checkPack(row.edit);
    // This stops the test when nothing was reported, because the message below calls front(),
    // which needs at least one problem. The rows after it are then not run.
    ASSERT_FALSE(r.ok()) << row.expected;
    EXPECT_TRUE(r.mentions(row.expected)) << row.expected << "\n got: " << r.problems().front().message;
  }
}

}  // namespace
