// The trace-the-shapes check on a small pack holding a book with one tracing item, whose
// shape is the traceable-shape fixture's bar: the whole item passes, each fault is reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packcheck/checks.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;
using packfiles::put;

namespace {

// The ids tie this text to files on disk: shape bar goes with shapes/bar.json and puzzle c1 with
// flagthumbs/c1.png. The rows below search for exact pieces of it, so a reordered attribute here
// needs the same change there.
const std::string kBook = R"~(<book id="b"><scenes><scene id="s" type="bookscene"><pages><page id="p1" bound1="0"/></pages>
<layers><layer id="l"><item type="game" gamemodule="language.traceshapes" id="g" left="666" top="480" shapespath="shapes/">
<referencepoints><progresspoint width="40" height="40">point.png</progresspoint><endpoint>endpoint.png</endpoint></referencepoints>
<puzzles><puzzle id="c1"><shape id="bar" width="400" height="200" left="500" top="400"/></puzzle></puzzles>
</item></layer></layers></scene></scenes></book>)~";

// Builds a fresh pack in a temporary folder for each call. The fixture book is copied, so an edit
// that deletes or rewrites files never touches the shared fixtures.
Report checkPack(const std::function<void(const fs::path&, std::string&)>& edit = {}) {
  testing_support::TempDir dir;
  const fs::path book = dir / "resource/books/b";
  fs::create_directories(book);
  fs::copy(testing_support::fixtures() / "traceshapes/book", book, fs::copy_options::recursive);
  // One fixture picture serves as both the panel and the flag.
  fs::copy_file(book / "point.png", book / "flagbg.png");
  fs::create_directories(dir / "resource/common/flagthumbs");
  fs::copy_file(book / "point.png", dir / "resource/common/flagthumbs/c1.png");
  put(dir / "resource/fonts/fonts.json", "{}");
  std::string xml = kBook;
  // Runs once the other files are in place but before scenes.xml is written, so an edit can change
  // both files and text. An empty function would throw if called.
  if (edit) edit(book, xml);
  put(book / "scenes.xml", xml);
  Report r;
  checkBooks(dir.path(), {"en"}, {}, r);
  return r;
}

TEST(TraceShapesCheck, AnItemWithEverythingItNamesPasses) {
  const Report r = checkPack();
  // The message is only evaluated on failure, when there is a problem for front() to return.
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
}

TEST(TraceShapesCheck, EachFaultIsReported) {
  using Edit = std::function<void(const fs::path&, std::string&)>;
  // Makes an edit that changes only the text, at its first match. The strings are captured by
  // value because the edit runs after this call has returned.
  auto inXml = [](std::string from, std::string to) -> Edit {
    return [from, to](const fs::path&, std::string& xml) { packfiles::replaceNth(xml, from, to, 0); };
  };
  const struct {
    Edit edit;
    const char* reported;
  } rows[] = {
      {[](const fs::path& book, std::string&) {
         // Moves a path point from y 40 to y 90, hence the (100, 90) expected below.
         auto json = testing_support::readText(book / "shapes/bar.json");
         packfiles::replaceNth(json, "\"y\": 40", "\"y\": 90", 0);
         put(book / "shapes/bar.json", json);
       }, "whose paths leave its mask at (100, 90)"},
      {[](const fs::path& book, std::string&) { fs::remove(book / "shapes/placeholders/bar.png"); },
       "misses the result picture"},
      {[](const fs::path& book, std::string&) { put(book / "shapes/bar.json", "{\"id\": \"bar\"}"); }, "has no paths"},
      {inXml("<shape id=\"bar\"", "<shape id=\"../bar\""), "whose id is not a plain name"},
      {inXml("<puzzle id=\"c1\">", "<puzzle id=\"c2\">"), "misses the flag"},
      {inXml("<endpoint>endpoint.png</endpoint>", ""), "has no progresspoint and endpoint"},
      {[](const fs::path& book, std::string&) { fs::remove(book / "flagbg.png"); }, "misses the panel"},
  };
  for (const auto& row : rows) {
    const Report r = checkPack(row.edit);
    // A row can also fail with an empty report, where front() would be undefined.
    EXPECT_TRUE(r.mentions(row.reported)) << row.reported << "; got: "
                                          << (r.ok() ? std::string("nothing") : r.problems().front().message);
  }
}

}  // namespace
