// The books check on a small pack: a book whose scene has everything it names passes; each
// fault is reported with its scene; the shipped demo book passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "packcheck/checks.h"
#include "tests/app/tools/packfiles.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using namespace pawlette::packcheck;
using packfiles::put;
using packfiles::putPng;

namespace {

// Two languages are enough to have a voice or a translation present in one and absent in the
// other.
const std::vector<std::string> kLanguages{"en", "de"};

// One scene that uses each kind of reference: picture, music, voice, transition, sequence, scene,
// font and translated text. The fault rows find their place by exact pieces of this text, so a
// change here can leave a row with nothing to replace. The raw string needs its own delimiter
// because the text itself contains a bracket followed by a quote.
const std::string kBook = R"~(<book id="b"><scenes><scene id="s" type="bookscene" actions="enterScene:(playMusic,[],[tune|-1])">
<pages><page id="p1" bound1="0" actions="enterPage:(playSequence,[],[q]);enterPage:(playVoiceOff,[],[hello])"/><page id="p2" bound1="1332"/></pages>
<preloading><sound id="tune">tune.mp3</sound><speech id="hello">hello.mp3</speech></preloading>
<layers><layer id="l" deep="1">
<item type="image" id="sun" left="100" top="100" width="10" height="10" actions="tap:(playTransition,[sun],[spin]);tap:(playFX,[],[tap])">pic.png<transitions><transition id="spin" rotation="360"/></transitions></item>
<item type="simpletext" id="words" left="600" top="100" font="F"><translation lang="en">Hello</translation><translation lang="de">Hallo</translation></item>
</layer></layers>
<sequences><sequence id="q" loop="0"><task time="100" actions="x:(show,[sun])"/><task actions="pause"/><task time="0" actions="x:(gotoScene,[],[s])"/></sequence></sequences>
</scene></scenes></book>)~";

// Writes a complete pack into a temporary folder, lets edit change the book's text before it is
// saved, and returns what the check reports. The pack's other files stay the same, so a new
// problem comes from the edit.
Report checkPack(const std::function<void(std::string&)>& edit = {}) {
  testing_support::TempDir dir;
  putPng(dir / "resource/books/b/pic.png", 10, 10);
  put(dir / "resource/books/b/tune.mp3", "ID3");
  for (const auto& lang : kLanguages) put(dir / "resource/books/b/speech" / lang / "hello.mp3", "ID3");
  // The font must be a real one, because the check looks in it for the characters of the text.
  put(dir / "resource/fonts/fonts.json", R"({"F": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"})");
  std::string xml = kBook;
  // An empty std::function throws when called, and the default is empty.
  if (edit) edit(xml);
  put(dir / "resource/books/b/scenes.xml", xml);
  Report r;
  checkBooks(dir.path(), kLanguages, {}, r);
  return r;
}

// Captures copies, so the edit does not depend on the caller's strings. Only the first match is
// replaced. If there is none, the test fails and the book stays as it was, instead of a row
// quietly checking an unchanged book.
std::function<void(std::string&)> replacing(const std::string& from, const std::string& to) {
  return [from, to](std::string& xml) {
    const size_t at = xml.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    xml.replace(at, from.size(), to);
  };
}

TEST(BookCheck, ABookWithEverythingItNamesPasses) {
  const Report r = checkPack();
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(r.ok()) << r.problems().front().message;
  // Shows that the book was really read: a check that found no book would have no problems either.
  EXPECT_EQ(r.filesChecked(), 1);
}

TEST(BookCheck, EachFaultIsReportedWithItsScene) {
  struct Row {
    std::string from, to, expected;
    bool byTheLayerCheck = false;  // which names the book file alone
  };
  // Each row makes one change and names part of the report it must cause. Renaming the picture in
  // the text leaves pic.png on disk, so the new name is missing; removing the last task leaves the
  // pause at the end of the sequence.
  const Row rows[] = {
      {R"(type="bookscene")", R"(type="editorscene")", "has the type \"editorscene\", which the book player cannot open"},
      {R"(bound1="1332")", R"(bound1="far")", "the page \"p2\" has no number for bound1"},
      {">pic.png<", ">gone.png<", "names the picture resource/books/b/gone.png, which is missing", true},
      {R"(type="image" id="sun")", R"(type="game" gamemodule="sports.nosuch" id="sun")",
       "names the activity \"sports.nosuch\", which the book player lacks", true},
      {">tune.mp3<", ">song.mp3<", "preloads the sound resource/books/b/song.mp3, which is missing"},
      {">hello.mp3<", ">hi.mp3<", "preloads the voice resource/books/b/speech/de/hi.mp3, which is missing"},
      {"tap:(playFX,[],[tap])", "tap(playFX,[],[tap])", "Syntax Error in Actions"},
      {"tap:(playFX,[],[tap])", "tap:(fly,[],[tap])", "whose callback the book player does not know"},
      {"x:(show,[sun])", "x:(show,[moon])", "names the item \"moon\" the scene lacks"},
      {"x:(show,[sun])", "x:(show)", "which acts on no item"},
      {"playSequence,[],[q]", "playSequence,[],[r]", "names the sequence \"r\" the scene lacks"},
      {"playVoiceOff,[],[hello]", "playVoiceOff,[],[bye]", "plays the sound \"bye\" the scene does not load"},
      {"[sun],[spin]", "[sun],[roll]", "the item \"sun\" has no transition \"roll\""},
      {R"(<task time="100")", "<task", "task 1 has no number for its time"},
      {R"~(<task time="0" actions="x:(gotoScene,[],[s])"/>)~", "", "ends on a pause"},
      {"gotoScene,[],[s]", "gotoScene,[],[t]", "names the scene \"t\" the book lacks"},
      {R"(lang="de">Hallo)", R"(lang="fr">Salut)", "the text item \"words\" has no text in \"de\""},
      {">Hallo<", ">Hallo 中<", "lacks, which show as boxes: 中"},
  };
  for (const auto& row : rows) {
    const Report r = checkPack(replacing(row.from, row.to));
    // Looks through the whole report, so one change may cause other problems as well.
    EXPECT_TRUE(r.mentions(row.expected)) << row.expected << (r.ok() ? " (no problem found)" : "; found: " + r.problems().front().message);
    if (!row.byTheLayerCheck) {
      EXPECT_TRUE(r.mentions("scene \"s\"")) << row.expected;
    }
  }
  // A single translation shows in every language, whatever its own.
  EXPECT_TRUE(checkPack([](std::string& xml) {
                // Removes the German text, then turns the English one into French. The one
                // translation left is in neither checked language and still passes, while the row
                // above with two translations fails for "de".
                replacing(R"(<translation lang="de">Hallo</translation>)", "")(xml);
                replacing(R"(lang="en">Hello)", R"(lang="fr">Salut)")(xml);
              }).ok());
}

TEST(BookCheck, TheShippedDemoBookPasses) {
  Report r;
  checkBooks(PAWLETTE_SOURCE_DATA_DIR, {"en", "es", "la", "de", "fr", "it", "pt", "ru"},
             {{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}}, r);
  EXPECT_TRUE(r.ok()) << r.problems().front().file << ": " << r.problems().front().message;
  // Without this, a data folder with no books would pass as well.
  EXPECT_GE(r.filesChecked(), 1);
}

}  // namespace
