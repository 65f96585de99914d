#pragma once
// The whole app on the shipped pack with a book of the test's own in the documents folder:
// the book's XML, and a picture "pic.png" beside it that its image items can show. The book
// manager is the book services' one; the recorder item type of the actions tests is there
// for rules to write into a journal. Everything the test put into the book services goes
// when the fixture does.
#include <filesystem>
#include <memory>
#include <string>

#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/scenes/bookscene.h"
#include "core/booksystem/scenes/loading.h"
#include "tests/app/core/booksystem/actionsfixture.h"
#include "tests/support/player.h"

namespace book_test {

namespace fs = std::filesystem;

struct BookPlayer {
  explicit BookPlayer(testing_support::PlayerOptions options = {}) : player(options) {
    actions_test::gJournal = &journal;
    pawlette::ItemTypes::registerType("recorder", [] { return std::make_shared<actions_test::RecordingTarget>(); });
  }
  ~BookPlayer() {
    pawlette::gBookServices = {};
    pawlette::ItemTypes::unregisterType("recorder");
    actions_test::gJournal = nullptr;
  }

  // Writes the book under "books/<folder>/" in the documents folder and makes it the book
  // services' book manager's, loaded from there.
  pawlette::BookManager& writeBook(const std::string& xml, const std::string& folder = "test") {
    const fs::path dir = player.documents() / "books" / folder;
    fs::create_directories(dir);
    testing_support::writeText(dir / "scenes.xml", xml);
    fs::copy_file(testing_support::fixtures() / "layers/resource/screens/pic.png", dir / "pic.png",
                  fs::copy_options::overwrite_existing);
    book = std::make_shared<pawlette::BookManager>();
    book->loadFromFile("scenes.xml", "books/" + folder + "/", engine::BaseDir::Documents);
    pawlette::gBookServices.bookManager = book;
    return *book;
  }
  // Opens the scene through the book manager and waits until the book scene has faded in.
  pawlette::BookScene* open(const std::string& sceneId) {
    book->gotoScene(sceneId);
    if (!player.waitForScene(pawlette::BookScene::kName)) return nullptr;
    player.advance(300);
    return scene();
  }
  pawlette::BookScene* scene() { return player.sceneAs<pawlette::BookScene>(); }
  std::vector<std::string> taken() {
    auto out = journal.lines;
    journal.lines.clear();
    return out;
  }

  // A swipe of a finger moving dx canvas units a frame for frames frames, from x: every frame
  // of it counts towards the speed.
  void swipe(double dx, int frames = 10, double x = 666, double y = 400) {
    player.press({x, y});
    for (int i = 1; i <= frames; ++i) {
      player.moveTo({x + dx * i, y});
      player.runtime().frame();
    }
    player.release({x + dx * frames, y});
  }
  // Frames until no slide runs (or the limit).
  bool settle(double limitMs = 5000) {
    return player.advanceUntil([&] { return scene() && !scene()->sliding(); }, limitMs);
  }

  actions_test::Journal journal;
  testing_support::Player player;
  std::shared_ptr<pawlette::BookManager> book;
};

// A book of one scene "story" of three pages at the given bounds; every page tells the
// recorder "rec" (on the front layer) when it is entered and left.
inline std::string threePageBook(double b1 = 0, double b2 = 1332, double b3 = 2664, const std::string& sceneAttrs = "",
                                 const std::string& moreLayers = "") {
  auto page = [](int n, double bound) {
    const std::string id = "p" + std::to_string(n);
    return "<page id=\"" + id + "\" bound1=\"" + std::to_string(static_cast<int>(bound)) + "\" bound2=\"" +
           std::to_string(static_cast<int>(bound + 1332)) + "\" actions=\"enterPage:(gotoPage,[rec],[enter " + id +
           "]);leavePage:(gotoPage,[rec],[leave " + id + "])\"/>";
  };
  return R"~(<?xml version="1.0"?><book id="testbook"><author>Ann</author><scenes>)~"
         R"~(<scene id="story" type="bookscene" )~" + sceneAttrs + R"~(><pages>)~" +
         page(1, b1) + page(2, b2) + page(3, b3) +
         R"~(</pages><layers>)~"
         R"~(<layer id="sky" deep="0.5"><item type="image" id="sky" left="1600" top="480" width="4200" height="960">pic.png</item></layer>)~"
         R"~(<layer id="front" deep="1"><item type="image" id="ground" left="2000" top="800" width="4600" height="400">pic.png</item>)~"
         R"~(<item type="recorder" id="rec" left="200" top="200"/></layer>)~" +
         moreLayers + R"~(</layers></scene></scenes></book>)~";
}

}  // namespace book_test
