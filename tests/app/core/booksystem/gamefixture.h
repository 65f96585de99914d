#pragma once
// A scene of the pack's demo book that holds an in-page activity, opened as a reading screen
// would open it (through the book manager and the loading scene), with the touches a child
// plays it with: the play button, and taps and drags at points of the game area (0..width
// by 0..height, the units the activity lays itself out in). The selected country and the
// country table are the book services' for the test's length.
#include <memory>
#include <string>

#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/countryinfo.h"
#include "core/booksystem/sceneitems/games/gameabstract.h"
#include "core/booksystem/scenes/bookscene.h"
#include "tests/support/player.h"

namespace book_test {

struct DemoActivity {
  static constexpr const char* kDemo = "resource/books/demo/";

  explicit DemoActivity(const std::string& country = "", testing_support::PlayerOptions options = {})
      : player(options) {
    book = std::make_shared<pawlette::BookManager>();
    book->loadFromFile("scenes.xml", kDemo);
    pawlette::gBookServices.bookManager = book;
    auto countries = std::make_shared<pawlette::CountryTable>();
    countries->load();
    pawlette::gBookServices.countries = countries;
    if (!country.empty()) pawlette::gBookServices.selectedCountry = country;
  }
  ~DemoActivity() { pawlette::gBookServices = {}; }

  // Opens the scene and waits until it has faded in; the game item with that id, or null.
  template <class Game>
  Game* open(const std::string& sceneId, const std::string& gameId) {
    book->gotoScene(sceneId);
    if (!player.waitForScene(pawlette::BookScene::kName)) return nullptr;
    player.advance(300);
    auto* scene = player.sceneAs<pawlette::BookScene>();
    return scene ? dynamic_cast<Game*>(scene->getActionsManager()->getItemById(gameId).get()) : nullptr;
  }
  // Where a point of the game area is on the screen's content.
  static engine::Point at(const pawlette::GameAbstract& game, engine::Point p) {
    return game.pGameGroup->localToContent(p);
  }
  // Taps the play button and waits for the first iteration (false when there is none).
  bool play(const pawlette::GameAbstract& game) {
    if (!game.pPlayButton) return true;
    player.advance(1300);  // the button grows in
    if (!player.tap(*game.pPlayButton)) return false;
    player.advance(pawlette::GameAbstract::kPlayDelayMs + 100);
    return game.pIteration >= 1;
  }
  void tap(const pawlette::GameAbstract& game, engine::Point p) { player.tap(at(game, p)); }
  void drag(const pawlette::GameAbstract& game, engine::Point from, engine::Point to) {
    player.drag({at(game, from), at(game, {(from.x + to.x) / 2, (from.y + to.y) / 2}), at(game, to)});
  }

  testing_support::Player player;
  std::shared_ptr<pawlette::BookManager> book;
};

}  // namespace book_test
