// The book manager: reading a book, moving between its scenes through the loading scene,
// going back to the reading screen, and saving the book with its backups.
#include "core/booksystem/bookmanager.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/libs/localize.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "tests/app/core/booksystem/bookfixture.h"

using book_test::BookPlayer;
using pawlette::BookManager;
namespace fs = std::filesystem;

namespace {

// Two scenes share the id "a"; "c" is browsable; the title has one translation.
const char* kBook = R"~(<?xml version="1.0"?>
<book id="tales">
	<author>Ann &amp; Bo "the &lt;Two&gt;"</author>
	<title><translation lang="de">Geschichten &amp; Lieder</translation></title>
	<description><translation lang="en">About cats</translation><translation lang="es">Sobre gatos</translation></description>
	<scenes>
		<scene id="a" type="bookscene" actions="enterScene:(playSequence,[],[x &amp; &quot;y&quot;])"><pages><page id="p" bound1="0"/></pages><layers/></scene>
		<scene id="a" type="bookscene"><pages><page id="p" bound1="0"/></pages><layers/></scene>
		<scene id="c" type="bookscene" browse="1"><pages><page id="p" bound1="0"/></pages><layers/></scene>
	</scenes>
</book>
)~";

TEST(BookManager, ReadsTheBookAndItsTexts) {
  BookPlayer t;
  auto& book = t.writeBook(kBook);
  EXPECT_EQ(book.pId, "tales");
  EXPECT_EQ(book.getAuthor(), "Ann & Bo \"the <Two>\"");
  // The title has nothing but a German text, which is used as it is; the description has two and
  // gives the English one.
  EXPECT_EQ(book.getTitle(), "Geschichten & Lieder") << "a single translation whatever the language";
  EXPECT_EQ(book.getDescription(), "About cats");
  // The book has no collection element, and that reads as an empty text, not as an error.
  EXPECT_EQ(book.getCollection(), "");
  // Both scenes named "a" are listed: a repeated id is kept at reading and matters only when a
  // scene is looked up.
  EXPECT_EQ(book.getScenesId(), (std::vector<std::string>{"a", "a", "c"}));
  EXPECT_EQ(book.pBasePath, engine::BaseDir::Documents);
  EXPECT_EQ(book.pResourcesPath, "books/test/");
  // Scenes are counted from 1, so 0 means that none has been opened since the book was loaded.
  EXPECT_EQ(book.pCurrentScene, 0);
  EXPECT_FALSE(book.getCurrentScene());
  EXPECT_FALSE(book.isCurrentSceneBrowsable());
}

TEST(BookManager, AMissingBookIsLoggedAndLeavesNoScenes) {
  BookPlayer t;
  // A good book is loaded first, so the failed loading has three scenes to clear away.
  auto& book = t.writeBook(kBook);
  book.loadFromFile("nothere.xml", "books/test/", engine::BaseDir::Documents);
  EXPECT_TRUE(book.getScenesId().empty());
  EXPECT_TRUE(t.player.logged("[Book Manager] - Error: Book file doesn't exist: nothere.xml"));
  // True means there is no scene that way, which is also the answer of a book without scenes.
  EXPECT_TRUE(book.gotoNextScene());
}

// The answers of the calls differ in sense. gotoScene gives true when the scene was found, while
// gotoNextScene and gotoPreviousScene give true when there was nowhere to go and false when a
// scene is being opened.
TEST(BookManager, MovesBetweenScenesThroughTheLoadingScene) {
  BookPlayer t;
  auto& book = t.writeBook(kBook);
  EXPECT_FALSE(book.gotoScene("nosuch"));
  EXPECT_TRUE(t.player.logged("[Book Manager] - Error: Scene not found: nosuch"));
  // A failed lookup leaves the position alone, so the forward step after it still starts from 0.
  EXPECT_EQ(book.pCurrentScene, 0);
  // Right after loading, forward opens the first scene.
  EXPECT_FALSE(book.gotoNextScene());
  EXPECT_EQ(book.pCurrentScene, 1);
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookScene::kName)) << t.player.describe();
  EXPECT_TRUE(book.gotoPreviousScene()) << "nothing before the first";
  // Onto the second scene, which shares the first one's id: the first opens again.
  EXPECT_FALSE(book.gotoNextScene());
  // The step goes from 1 to the second scene, but that one is opened by its id, "a", and the
  // lookup finds the first match. The position therefore comes back to 1 and not to 2, so forward
  // steps alone do not get to "c" in this book.
  EXPECT_EQ(book.pCurrentScene, 1);
  EXPECT_EQ(book.getSceneById("a")->index, 1);
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookScene::kName));
  EXPECT_TRUE(book.gotoScene("c"));
  EXPECT_EQ(book.pCurrentScene, 3);
  EXPECT_EQ(book.pSceneType, "bookscene");
  EXPECT_TRUE(book.isCurrentSceneBrowsable());
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookScene::kName));
  // At the last scene forward does nothing, the music included.
  pawlette::gSoundManager->playMusic("menu", engine::Audio::kForever);
  // The music is started just before, so that the check on channel 2 shows the refused step did
  // not silence it.
  EXPECT_TRUE(book.gotoNextScene());
  t.player.advance(500);
  EXPECT_EQ(t.player.scene(), pawlette::BookScene::kName);
  EXPECT_TRUE(t.player.runtime().audio().isPlaying(2));
  // Back keeps the music; forward stops it.
  EXPECT_FALSE(book.gotoPreviousScene());
  // From 3 the step back means the second scene, and its id leads to the first again.
  EXPECT_EQ(book.pCurrentScene, 1) << "the second scene shares the first one's id";
  EXPECT_TRUE(t.player.runtime().audio().isPlaying(2));
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookScene::kName));
  EXPECT_FALSE(book.gotoNextScene());
  EXPECT_FALSE(t.player.runtime().audio().isActive(2));
}

TEST(BookManager, StartReadingGoesBackToTheReadingScreenWhenThereIsOne) {
  BookPlayer t;
  auto& book = t.writeBook(kBook);
  // A scene is open before reading starts over, so there are a position and a scene type to clear.
  ASSERT_TRUE(t.open("c"));
  pawlette::gSoundManager->playMusic("menu", engine::Audio::kForever);
  book.startReading();
  // The position and the scene type are cleared even though there is no screen to go to.
  EXPECT_EQ(book.pCurrentScene, 0);
  EXPECT_FALSE(book.pSceneType);
  EXPECT_FALSE(t.player.runtime().audio().isActive(2)) << "every channel stops";
  EXPECT_TRUE(t.player.logged("[Book Manager] - No reading screen to go back to"));
  t.player.advance(500);
  // The reading screen is not registered yet, so the book scene stays on view after half a second.
  EXPECT_EQ(t.player.scene(), pawlette::BookScene::kName);

  std::vector<std::string> opened;
  // Registering a scene under this name is what gives startReading a place to go.
  t.player.registerScene(pawlette::BookServices::kBookActivitiesScene, [&] {
    struct Shelf : engine::Scene {
      std::vector<std::string>* opened;
      void create(const engine::SceneEvent& e) override {
        const auto* p = e.param<pawlette::BookActivitiesParams>();
        opened->push_back(p ? p->bookId : "no parameters");
      }
    };
    auto s = std::make_unique<Shelf>();
    s->opened = &opened;
    return s;
  });
  book.startReading();
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookServices::kBookActivitiesScene));
  // While this id is unset the shelf gets the id of the book itself, "tales"; once set, it is
  // passed in place of it.
  pawlette::gBookServices.backToBookId = "shelf3";
  ASSERT_TRUE(t.open("c"));
  book.startReading();
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookServices::kBookActivitiesScene));
  EXPECT_EQ(opened, (std::vector<std::string>{"tales", "shelf3"}));
}

TEST(BookManager, SavesTheBookBackWithBackupsThatAreNeverReplaced) {
  BookPlayer t;
  auto& book = t.writeBook(kBook);
  const fs::path dir = t.player.documents() / "books" / "test";
  // With the clock held still, both saves want the same backup name, which is the clash this test
  // is about.
  book.pClock = [] { return std::time_t{1706709909}; };  // one and the same second for every save
  const std::string stamp = BookManager::backupStamp(1706709909);
  // Only the length, the underscore and the letters h, m and s are compared. The digits are left
  // open, and the file names below use the computed stamp.
  ASSERT_EQ(stamp.size(), std::string("20240131_14h05m09s").size());
  EXPECT_EQ(stamp[8], '_');
  EXPECT_EQ(stamp.substr(11, 1) + stamp.substr(14, 1) + stamp.substr(17, 1), "hms");

  // Read before saving, because the save writes over scenes.xml and this text is what the first
  // backup must hold.
  const std::string original = testing_support::readText(dir / "scenes.xml");
  ASSERT_TRUE(book.saveBookToFile());
  EXPECT_EQ(testing_support::readText(dir / ("backup_" + stamp + ".xml")), original);
  // The result of the first save is what the second one has to back up. As the plain name is
  // taken, it goes to the same name with ".1" added.
  const std::string first = testing_support::readText(dir / "scenes.xml");
  ASSERT_TRUE(book.saveBookToFile());
  EXPECT_EQ(testing_support::readText(dir / ("backup_" + stamp + ".xml")), original) << "the first backup stays";
  EXPECT_EQ(testing_support::readText(dir / ("backup_" + stamp + ".xml.1")), first);

  // What was saved reads back the same: texts and attributes with "<", "&" and quotes.
  BookManager again;
  // A second manager reads the file from disk, so nothing kept in memory by the first can hide a
  // loss.
  again.loadFromFile("scenes.xml", "books/test/", engine::BaseDir::Documents);
  EXPECT_EQ(again.getAuthor(), "Ann & Bo \"the <Two>\"");
  EXPECT_EQ(again.getTitle(), "Geschichten & Lieder");
  EXPECT_EQ(again.getScenesId(), book.getScenesId());
  EXPECT_EQ(again.pScenes[0].XML->attr("actions"), "enterScene:(playSequence,[],[x & \"y\"])");
  // Both trees are written out by the same parser and compared as text, which covers the parts of
  // the book element that have no check of their own.
  EXPECT_EQ(pawlette::newParser().toString(*again.pBookXML->child("book")),
            pawlette::newParser().toString(*book.pBookXML->child("book")));
}

TEST(BookManager, TheFirstSaveHasNothingToBackUpAndStillSaves) {
  BookPlayer t;
  auto& book = t.writeBook(kBook);
  // The book stays in memory while its folder is changed to one that does not exist yet, so the
  // save must create it.
  book.pResourcesPath = "books/fresh/";
  ASSERT_TRUE(book.saveBookToFile());
  // A backup that cannot be made is logged and does not stop the save.
  EXPECT_TRUE(t.player.logged("Impossible to make backup "));
  EXPECT_TRUE(fs::exists(t.player.documents() / "books/fresh/scenes.xml"));
  // One entry in the folder means that no empty backup was left beside the new file.
  EXPECT_EQ(std::distance(fs::directory_iterator(t.player.documents() / "books/fresh"), fs::directory_iterator()), 1);
}

TEST(BookLoadingScene, OpensOnlyTheBookScenesItKnows) {
  BookPlayer t;
  t.writeBook(R"~(<book id="b"><scenes><scene id="odd" type="../scenes.mainmenu"><pages><page id="p" bound1="0"/></pages><layers/></scene>)~"
              R"~(<scene id="ok" type="bookscene"><pages><page id="p" bound1="0"/></pages><layers/></scene></scenes></book>)~");
  t.book->gotoScene("odd");
  t.player.advance(1000);
  // With a type it does not know, the loading scene stays on view and nothing else is opened.
  EXPECT_EQ(t.player.scene(), pawlette::BookLoadingScene::kName);
  EXPECT_TRUE(t.player.logged("[BOOK LOADING] - No book scene of the type \"../scenes.mainmenu\""));
  // In editing mode the editor opens the scene, when there is one.
  pawlette::gConfig->pEditingMode = true;
  t.book->gotoScene("ok");
  t.player.advance(1000);
  EXPECT_EQ(t.player.scene(), pawlette::BookLoadingScene::kName);
  EXPECT_TRUE(t.player.logged("[BOOK LOADING] - No book editor to open"));
  int edited = 0;
  t.player.registerScene(pawlette::BookServices::kEditorScene, [&] {
    // The count goes up only if the editor got book scene parameters, so a value of 1 shows both
    // that it was opened once and that the scene was handed on.
    struct Editor : engine::Scene {
      int* edited;
      void create(const engine::SceneEvent& e) override { *edited += e.param<pawlette::BookSceneParams>() != nullptr; }
    };
    auto s = std::make_unique<Editor>();
    s->edited = &edited;
    return s;
  });
  t.book->gotoScene("ok");
  ASSERT_TRUE(t.player.waitForScene(pawlette::BookServices::kEditorScene));
  EXPECT_EQ(edited, 1);
  // Told not to edit, the book scene itself opens.
  t.book->gotoScene("ok", true);
  EXPECT_TRUE(t.player.waitForScene(pawlette::BookScene::kName));
  // The flag sits in the global configuration and the destructor of BookPlayer does not touch it,
  // so the test turns it off itself.
  pawlette::gConfig->pEditingMode = false;
}

}  // namespace
