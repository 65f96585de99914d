#pragma once
// A scene of the pack's demo book that holds an in-page activity, opened as a reading screen
// would open it (through the book manager and the loading scene), with the touches a child
// plays it with: the play button, and taps and drags at points of the game area (0..width
// by 0..height, the units the activity lays itself out in). The selected country and the
// country table are the book services' for the test's length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

// The device shapes a page's frames are taken on, and the copy of a frame kept in the folder
// PAWLETTE_KEEP_SHOTS names, when set.
struct ShotShape {
  engine::ScreenSize screen;
  const char* name;
};
inline auto shotShapes() {
  return ::testing::Values(ShotShape{{2048, 1536}, "4x3"}, ShotShape{{1334, 750}, "16x9"},
                           ShotShape{{1125, 2436}, "19.5x9"});
}
inline std::string shotShapeName(const ::testing::TestParamInfo<ShotShape>& info) {
  return std::string("screen") + (info.index == 0 ? "4x3" : info.index == 1 ? "16x9" : "19_5x9");
}
inline bool captureShot(testing_support::Player& player, const std::string& name) {
  const auto file = player.documents() / (name + ".png");
  if (!player.capture(file)) return false;
  if (const char* keep = std::getenv("PAWLETTE_KEEP_SHOTS"))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  return true;
}

}  // namespace book_test
