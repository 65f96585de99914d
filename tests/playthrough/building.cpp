/*
 * Plays the building through a test player, with taps as the input between scenes, and checks the
 * scene objects and the saved file behind them. The tables at the top tie a language to its texts
 * and data pack, and a scene name to the function that wins it. A run goes start(), enterFloor(),
 * then playDoor() for the doors in the order the corridor offers them; playDoor() wins the levels
 * and hands over to takeReward(). Each step expects the scene the step before left behind and
 * waits on the player's clock until the next one is ready, so steps cannot be swapped freely. The
 * first failed check ends a step with a message.
 */
#include "tests/playthrough/building.h"

#include <algorithm>
#include <map>

#include "core/libs/navigationbuttons/backbutton.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/display/text.h"
#include "scenes/floor.h"
#include "scenes/inventory.h"
#include "scenes/mainmenu.h"
#include "tests/support/games/crosswordsplayer.h"
#include "tests/support/games/flowplayer.h"
#include "tests/support/games/jigsawplayer.h"
#include "tests/support/games/mazesplayer.h"
#include "tests/support/games/memoryplayer.h"
#include "tests/support/games/picturepuzzleplayer.h"

namespace playthrough {
namespace fs = std::filesystem;
using testing_support::Player;

namespace {

constexpr double kTutorialMs = 120000;   // the whole story, voice by voice, with room to spare
// The longest endOfApp() waits for the main menu, 13000 ms in all.
constexpr double kEndOfAppMs = 11000 + 2000;

// "WELL DONE!" as the translation table has it, by language.
const std::map<std::string, std::string>& wellDoneTexts() {
  static const std::map<std::string, std::string> texts = {
      {"en", "WELL DONE!"},   {"es", "¡MUY BIEN!"}, {"la", "¡MUY BIEN!"}, {"de", "GUT GEMACHT!"},
      {"fr", "BRAVO !"},      {"it", "BRAVO!"},     {"pt", "MUITO BEM!"}, {"ru", "МОЛОДЕЦ!"}};
  return texts;
}

// The classic jigsaw's door opens on its creator, which cuts the picture and hands over to
// the board; the board is played once it shows.
bool playClassicJigsaw(Player& p, std::string* why) {
  // The door's own scene is already open here, but the board is a second scene that replaces it.
  // Without this wait the cast below would find no board to play.
  if (!p.waitForScene(pawlette::PuzzleScene::kName)) {
    if (why) *why = "the creator does not hand over to the board";
    return false;
  }
  return testing_support::jigsaw::playBoard(p, *p.sceneAs<pawlette::PuzzleScene>(), why);
}

bool playHiddenNumbers(Player& p, std::string* why) {
  auto* game = p.sceneAs<pawlette::HiddenPuzzleScene>();
  if (!game) {
    if (why) *why = "not in the hidden number puzzle";
    return false;
  }
  return testing_support::jigsaw::playHidden(p, *game, why);
}

// Keys are the scene names doorRoute() gives. A scene without an entry has no level player, and
// one such door is enough to make playable() false for its whole floor.
const std::map<std::string, testing_support::LevelPlayer>& levelPlayers() {
  static const std::map<std::string, testing_support::LevelPlayer> players = {
      {"games.crosswords.crosswords", testing_support::crosswords::playLevel},
      {"games.flow.flow", testing_support::flow::playLevel},
      {"games.mazes.fingerfollowmaze", testing_support::mazes::playFingerMaze},
      {"games.mazes.gravitymaze", testing_support::mazes::playTiltMaze},
      {"games.mazes.pipes", testing_support::mazes::playPipes},
      {"games.jigsawpuzzles.puzzlecreator", playClassicJigsaw},
      {"games.jigsawpuzzles.hiddenpuzzle", playHiddenNumbers},
      {"games.jigsawpuzzles.rotationpuzzle", testing_support::picturepuzzles::playRotation},
      {"games.jigsawpuzzles.fillthegaps", testing_support::picturepuzzles::playFillTheGaps},
      {"games.jigsawpuzzles.sortimagebynumbers", testing_support::picturepuzzles::playSortByNumbers},
      {"games.jigsawpuzzles.bubblepuzzle", testing_support::picturepuzzles::playBubbles},
      {"games.jigsawpuzzles.onebyonesquarepuzzle", testing_support::picturepuzzles::playOneByOne},
      {"games.memory.memory", testing_support::memory::playLevel},
  };
  return players;
}

// The pack of a device in one language: the shipped one, less every voice of the other
// languages but the memory game's words, whose cards speak in two languages.
fs::path packFor(const std::string& language) {
  // Lives as long as the process, so runs in the same language share one pack and its folder
  // outlasts each player that reads from it.
  static std::map<std::string, std::unique_ptr<testing_support::TempDir>> packs;
  // A reference into the map, so filling it below fills the cache; a language seen for the first
  // time gets an empty slot here.
  auto& pack = packs[language];
  if (!pack) {
    pack = std::make_unique<testing_support::TempDir>();
    const fs::path data = PAWLETTE_SOURCE_DATA_DIR;
    std::vector<fs::path> leftOut;
    for (const auto& other : languages()) {
      if (other == language) continue;
      // Kept relative to the data folder, as the left-out list needs. For an "en" pack,
      // resource/speech/fr/intro.mp3 goes on the list, while resource/speech/fr/memory_cat.mp3
      // does not, because its name starts with "memory_".
      const fs::path folder = fs::path("resource/speech") / other;
      for (const auto& entry : fs::directory_iterator(data / folder))
        if (entry.path().filename().string().rfind("memory_", 0) != 0) leftOut.push_back(folder / entry.path().filename());
    }
    testing_support::linkTreeWithout(data, pack->path() / "data", leftOut);
  }
  return pack->path() / "data";
}

// The group of the reward's key: the one thing of the reward that listens for a tap.
engine::GroupPtr rewardKey(const pawlette::FloorScene& floor) {
  // Needs all three: a group, a tap listener and being shown. Until the key meets them the result
  // is null, which takeReward() reads as "keep waiting".
  for (const auto& o : floor.pKeys)
    if (auto g = std::dynamic_pointer_cast<engine::Group>(o); g && o->hasListener("tap") && Player::shown(*o)) return g;
  return nullptr;
}

// False in any other scene too, so it can be polled while scenes change. The lock and the
// transition are separate conditions, and a tap is only worth sending when both are over.
bool floorIdle(Player& p) {
  auto* floor = p.sceneAs<pawlette::FloorScene>();
  return floor && !floor->pLocked && !p.runtime().scenes().transitioning();
}

}  // namespace

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> all = {
      {"4x3", {2048, 1536}}, {"16x9", {1334, 750}}, {"19x9", {2436, 1125}}};
  return all;
}

const std::vector<std::string>& languages() {
  static const std::vector<std::string> all = {"en", "es", "la", "de", "fr", "it", "pt", "ru"};
  return all;
}

// The pointer is into a static table and stays valid for the rest of the program.
const testing_support::LevelPlayer* levelPlayerFor(const std::string& scene) {
  const auto& players = levelPlayers();
  auto it = players.find(scene);
  return it == players.end() ? nullptr : &it->second;
}

std::vector<std::string> gameScenes(int floor) {
  std::vector<std::string> scenes;
  for (int door = 1; door <= pawlette::FloorScene::kDoors; ++door) {
    const auto route = pawlette::doorRoute(floor, door);
    // A door without a route still takes its place, so index door - 1 always belongs to that door.
    scenes.push_back(route ? route->scene : "");
  }
  return scenes;
}

bool playable(int floor) {
  const auto scenes = gameScenes(floor);
  // The empty name of a door without a route has no player either, so such a floor is not
  // playable.
  return std::all_of(scenes.begin(), scenes.end(), [](const std::string& s) { return levelPlayerFor(s) != nullptr; });
}

int doorsDone(const Progress& progress, int floor) {
  auto it = progress.find(floor);
  int done = 0;
  while (it != progress.end() && done < pawlette::FloorScene::kDoors) {
    auto level = it->second.find(done + 1);
    // Stops at the first door that is missing or not at level 3. With doors 1, 2 and 4 at level 3
    // the answer is 2; a floor with no entry gives 0.
    if (level == it->second.end() || level->second != 3) break;
    ++done;
  }
  return done;
}

Progress complete(const std::vector<int>& floors) {
  Progress progress;
  for (int floor : floors)
    for (int door = 1; door <= pawlette::FloorScene::kDoors; ++door) progress[floor][door] = 3;
  return progress;
}

std::vector<testing_support::DoorProgress> asDoors(const Progress& progress) {
  std::vector<testing_support::DoorProgress> doors;
  for (const auto& [floor, levels] : progress)
    for (const auto& [door, level] : levels) doors.push_back({floor, door, level});
  return doors;
}

// The locale is set in the initialiser list and the player is made in the body, so the environment
// already names the language when the player starts.
BuildingRun::BuildingRun(const RunOptions& options)
    : options_(options), locale_("LC_ALL", options.language + ".UTF-8") {
  testing_support::PlayerOptions o;
  o.screen = options.shape.screen;
  o.resources = packFor(options.language);
  // A first run gets no stored language and has only the locale set above to go by.
  if (!options.firstRun) o.language = options.language;
  o.progress = asDoors(options.progress);
  player_ = std::make_unique<Player>(o);
}

// The player goes first, while the locale it was started under is still in place.
BuildingRun::~BuildingRun() { player_.reset(); }

::testing::AssertionResult BuildingRun::fail(const std::string& what) const {
  return ::testing::AssertionFailure() << what << " (" << options_.language << ", " << options_.shape.name
                                       << "): " << player_->describe();
}

::testing::AssertionResult BuildingRun::tapOn(const engine::DisplayObject& object, const std::string& what) {
  // The object itself is not touched when something covers it, so a hidden or blocked button fails
  // here and not in a later wait.
  if (!player_->tap(object)) return fail("a finger on " + what + " lands on something in front of it");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::start() {
  Player& p = *player_;
  p.open("scenes.qbmsplash", {}, 300);
  if (!p.waitForScene("scenes.licensesplash")) return fail("the splash does not lead to the title");
  p.advance(1000);
  // A tap anywhere on the title leads on; its middle holds nothing else that listens.
  const auto& c = p.runtime().content();
  // The result of this tap is not looked at; the scene waits below tell whether it led on.
  p.tap({c.width / 2.0, c.height / 2.0});
  if (options_.firstRun) {
    if (!p.waitForScene("scenes.tutorial")) return fail("a first run's title does not lead to the tutorial");
    if (!p.waitForScene("scenes.mainmenu", kTutorialMs)) return fail("the tutorial does not end on the main menu");
  } else if (!p.waitForScene("scenes.mainmenu")) {
    return fail("the title does not lead to the main menu");
  }
  // The building takes taps once the menu's part of the story is told (at once otherwise).
  const bool ready = p.advanceUntil(
      [&] {
        // The menu is looked up anew at each poll and may be null, which counts as not ready.
        auto* menu = p.sceneAs<pawlette::MainMenuScene>();
        return menu && !menu->pLocked;
      },
      kTutorialMs);
  if (!ready) return fail("the main menu never takes a floor tap");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::enterFloor(int floor) {
  Player& p = *player_;
  auto* menu = p.sceneAs<pawlette::MainMenuScene>();
  if (!menu) return fail("not on the main menu");
  // Floors count from 1 and the areas from 0, so floor must lie between 1 and the number of areas.
  if (auto tapped = tapOn(*menu->pFloorAreas[static_cast<size_t>(floor - 1)], "floor " + std::to_string(floor));
      !tapped)
    return tapped;
  // The scene being there is not enough: the corridor can still be locked or in transition, and
  // playDoor() refuses to begin on one that is not idle.
  if (!p.waitForScene("scenes.floor") || !p.advanceUntil([&] { return floorIdle(p); }))
    return fail("floor " + std::to_string(floor) + " does not open for play");
  if (p.sceneAs<pawlette::FloorScene>()->pFloor != floor) return fail("another floor opened");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::wellDone(int level) const {
  auto title = std::dynamic_pointer_cast<engine::Text>(player_->find("welldone"));
  // at() throws for a language the table lacks, so a new entry in languages() needs one in
  // wellDoneTexts() as well.
  const std::string expected = wellDoneTexts().at(options_.language);
  // The right string alone does not pass; a texture and a width above zero show that the text was
  // rendered too.
  if (!title || title->text() != expected || !title->texture() || title->contentWidth() <= 0)
    return ::testing::AssertionFailure() << "the win does not say \"" << expected << "\" but \""
                                         << (title ? title->text() : "(nothing)") << "\"";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::playDoor(int floor, int door) {
  Player& p = *player_;
  const std::string name = "door " + std::to_string(door) + " of floor " + std::to_string(floor);
  auto* corridor = p.sceneAs<pawlette::FloorScene>();
  if (!corridor || !floorIdle(p)) return fail("not on an idle corridor before " + name);
  // Doors can only be played in the corridor's own order. Asking for door 5 while it offers door 4
  // fails here, before any tap.
  if (corridor->pLastDoor != door) return fail("the corridor offers door " + std::to_string(corridor->pLastDoor) +
                                               " instead of " + name);
  const auto& item = *corridor->pDoors[static_cast<size_t>(door - 1)];
  if (auto tapped = tapOn(*item.pClosedDoor, name); !tapped) return tapped;
  // Relies on the door having a route, and the call to the level player below on the scene having
  // one. Both hold for each door of a floor that playable() accepts.
  const std::string scene = pawlette::doorRoute(floor, door)->scene;
  if (!p.waitForScene(scene)) return fail(name + " does not open its game");
  const auto* playLevel = levelPlayerFor(scene);
  // The callback runs wellDone() for the levels as they are won, so a wrong win text fails the
  // door. The message comes from outside fail(), so language and shape are added here.
  if (auto played = testing_support::playLevels(p, door, *playLevel, [this](int level) { return wellDone(level); });
      !played)
    return ::testing::AssertionFailure() << played.message() << " (" << options_.language << ", "
                                         << options_.shape.name << ")";
  return takeReward(floor, door);
}

::testing::AssertionResult BuildingRun::takeReward(int floor, int door) {
  Player& p = *player_;
  const std::string name = "door " + std::to_string(door) + " of floor " + std::to_string(floor);
  if (!p.waitForScene("scenes.floor")) return fail("no way back to the corridor after " + name);
  // The key flies in and waits; a child taps it once it has landed.
  engine::GroupPtr key;
  // The corridor and key are fetched again at each poll, since the scene may still be arriving.
  // The key must be on top and no longer animated; a tap at a key in flight could miss it.
  if (!p.advanceUntil([&] {
        auto* corridor = p.sceneAs<pawlette::FloorScene>();
        key = corridor ? rewardKey(*corridor) : nullptr;
        return key && p.landsOn(*key) && !p.runtime().tweens().animating(key.get());
      }))
    return fail("no key to tap for " + name);
  if (auto tapped = tapOn(*key, "the key of " + name); !tapped) return tapped;
  const bool last = door == pawlette::FloorScene::kDoors;
  // The win was saved before the corridor came back: the whole building may be done now.
  const auto saved = savedProgress();
  // With no readable save this starts false, and the && in the loop then keeps *saved from being
  // touched.
  bool buildingDone = saved.has_value();
  for (int f = 1; f <= 5; ++f) buildingDone = buildingDone && doorsDone(*saved, f) == 10;
  // Both parts matter. Door 10 of floor 3 with floor 4 unfinished returns to the corridor; only a
  // tenth door that completes all five floors leads to the end of the app, where no corridor is
  // left to check.
  if (last && buildingDone) {
    if (!p.waitForScene("scenes.endapp")) return fail("the building's last reward does not end the app");
    return ::testing::AssertionSuccess();
  }
  if (!p.advanceUntil([&] { return floorIdle(p); })) return fail("the corridor stays locked after " + name);
  auto* corridor = p.sceneAs<pawlette::FloorScene>();
  if (!corridor->pDoors[static_cast<size_t>(door - 1)]->pOpenedDoor->visible)
    return fail(name + " does not stand open after its reward");
  if (!last) {
    // Index door is the door after this one, as the list counts from 0: after door 3 it is
    // pDoors[3], door 4.
    const auto& next = *corridor->pDoors[static_cast<size_t>(door)];
    // The corridor must have a tap hint and have scrolled to within 1 unit of the next door's
    // place. The closed door may still be fading in, so it gets up to 1000 ms to reach full alpha.
    if (!corridor->pTapHint || std::abs(corridor->offset() - *corridor->doorX(door + 1)) > 1 ||
        !p.advanceUntil([&] { return next.pClosedDoor->alpha == 1; }, 1000))
      return fail("the corridor does not bring the next door in after " + name);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::checkInventory(const Progress& progress) {
  Player& p = *player_;
  auto* corridor = p.sceneAs<pawlette::FloorScene>();
  if (!corridor || !floorIdle(p)) return fail("the inventory is opened from an idle corridor");
  // Remembered so that the way back can be checked to end on the same floor.
  const int from = corridor->pFloor;
  if (auto tapped = tapOn(*corridor->pInventoryButton->pElasticButton, "the inventory button"); !tapped) return tapped;
  if (!p.waitForScene("scenes.inventory")) return fail("the inventory button does not open the inventory");
  auto* inventory = p.sceneAs<pawlette::InventoryScene>();
  std::vector<std::shared_ptr<pawlette::ElasticButton>> buttons;
  // The chooser may hold other children, so only elastic buttons are taken. Their child order is
  // used as the floor order.
  for (const auto& child : inventory->pFloorChooser->children())
    if (auto b = std::dynamic_pointer_cast<pawlette::ElasticButton>(child)) buttons.push_back(b);
  if (buttons.size() != 5) return fail("the inventory has no five floor buttons");
  for (int floor = 1; floor <= 5; ++floor) {
    if (auto tapped = tapOn(*buttons[static_cast<size_t>(floor - 1)], "floor button " + std::to_string(floor));
        !tapped)
      return tapped;
    // Waits a little past the cross-fade; before that, two characters could be visible at once and
    // the checks below would fail.
    p.advance(pawlette::InventoryScene::kCrossFadeMs + 100);
    // The character of the floor in front, the other four gone; its doors done so far shown.
    const int done = doorsDone(progress, floor);
    for (int other = 1; other <= 5; ++other) {
      const auto& character = *inventory->pCharacters[static_cast<size_t>(other - 1)];
      // Fails both ways: when the chosen floor's character is hidden and when another floor's is
      // still shown.
      if ((other == floor) != Player::shown(character))
        return fail("floor button " + std::to_string(floor) + " shows the character of floor " +
                    std::to_string(other));
    }
    const auto& character = *inventory->pCharacters[static_cast<size_t>(floor - 1)];
    int shownPictures = 0;
    for (const auto& piece : character.children()) shownPictures += Player::shown(*piece);
    // Ten children are the doors' pieces and the rest count as always shown. With 12 children
    // there are 2 frames, so 4 doors done must give 6 shown pictures.
    const int frames = static_cast<int>(character.children().size()) - 10;  // the back and front pictures
    if (shownPictures != done + frames)
      return fail("the character of floor " + std::to_string(floor) + " shows " +
                  std::to_string(shownPictures - frames) + " pieces, not " + std::to_string(done));
  }
  if (auto tapped = tapOn(*pawlette::gBackButton->pDisplayGroup, "the back button"); !tapped) return tapped;
  if (!p.waitForScene("scenes.floor") || !p.advanceUntil([&] { return floorIdle(p); }))
    return fail("the back button does not lead from the inventory to the corridor");
  if (p.sceneAs<pawlette::FloorScene>()->pFloor != from) return fail("the inventory leads back to another floor");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::backToMainMenu() {
  Player& p = *player_;
  if (auto tapped = tapOn(*pawlette::gBackButton->pDisplayGroup, "the back button"); !tapped) return tapped;
  // Waits for the scene only, not for the menu to unlock as start() does.
  if (!p.waitForScene("scenes.mainmenu")) return fail("the back button does not lead from the corridor to the menu");
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BuildingRun::endOfApp() {
  Player& p = *player_;
  // playDoor() already waited for this scene after the last reward, so it must be showing at the
  // call.
  if (p.scene() != "scenes.endapp") return fail("not at the end of the app");
  if (!p.waitForScene("scenes.mainmenu", kEndOfAppMs)) return fail("the end of the app does not return to the menu");
  return ::testing::AssertionSuccess();
}

std::optional<Progress> BuildingRun::savedProgress() const {
  // Read from disk at each call, so it shows what was really saved and not what the running app
  // holds in memory. A missing file and one that does not parse both give nothing.
  const auto text = engine::Files::readFile(player_->documents() / "progress.json");
  if (!text) return std::nullopt;
  const auto record = pawlette::ProgressManager::parse(*text);
  if (!record) return std::nullopt;
  return record->pProgress;
}

std::vector<std::string> BuildingRun::voiceFailures() const {
  std::vector<std::string> lines;
  // Matches the wording of the log, so a changed message there has to be changed here too, or
  // failures go unlisted. A line with both phrases is listed once.
  for (const auto& line : player_->logLines())
    if (line.find("Voice not played") != std::string::npos || line.find("Could not load sound") != std::string::npos)
      lines.push_back(line);
  return lines;
}

}  // namespace playthrough
