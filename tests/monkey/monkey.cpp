/*
 * Draws a device, language and saved progress from the seed, starts the app on them, then
 * alternates one random event with a few frames until the events run out or a failure is recorded.
 * Input, scene changes and frames go through guard(), which turns an exception into a failure, and
 * frames() calls watch() after each frame to check the time limits. Both report through fail(),
 * and the loops stop once report_.failure is set. An exit request ends a batch of frames early,
 * and run() then starts the app again.
 */
#include "tests/monkey/monkey.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <random>
#include <sstream>

#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/libs/navigationbuttons/optionsmenu.h"
#include "scenes/floor.h"
#include "tests/support/player.h"
#include "tests/support/testing.h"

namespace monkey {
namespace {

using testing_support::Player;

// Once the trace is full, the 31st note pushes out the first.
constexpr size_t kTraceLength = 30;

// The number and order of entries are part of what a seed means: adding a shape changes the range
// drawn from, and so the run that an existing seed plays.
const std::vector<engine::ScreenSize>& shapes() {
  static const std::vector<engine::ScreenSize> all = {{2048, 1536}, {1334, 750}, {2436, 1125}};
  return all;
}

// Each code serves twice: as the start of the device's locale ("ru" gives "ru.UTF-8") and as the
// object name changeLanguage() looks for in the chooser. A new code has to fit both.
const std::vector<std::string>& languages() {
  static const std::vector<std::string> all = {"en", "es", "la", "de", "fr", "it", "pt", "ru"};
  return all;
}

// Screens that lead on by themselves, and how long each may take: a back press on them may
// do nothing.
const std::vector<std::pair<std::string, double>>& selfLeading() {
  static const std::vector<std::pair<std::string, double>> all = {
      {"qbmsplash", 6000}, {"tutorial", 120000}, {"endapp", 14000}, {"languagereload", 3000}, {"loading", 3000}};
  return all;
}

// Matches a part of the name, and the first match wins: "scenes.endapp" contains "endapp" and
// gives 14000. An empty result means the screen has no time limit of its own and must answer a
// back press.
std::optional<double> leadsOnWithin(const std::string& scene) {
  for (const auto& [part, ms] : selfLeading())
    if (scene.find(part) != std::string::npos) return ms;
  return std::nullopt;
}

bool listens(const engine::DisplayObject& o) { return o.hasListener("touch") || o.hasListener("tap"); }

// A screen the jumps open, as its caller opens it.
struct Jump {
  std::string scene;
  pawlette::SceneParams params;
};

// One run from one seed. All choices draw from the single generator in turn, so adding, removing
// or reordering a draw changes everything a seed does after it.
class Monkey {
 public:
  explicit Monkey(const Options& options) : options_(options), random_(options.seed) {}

  // Events count from 1, so a failure during the start leaves report_.events at 0 and the loop
  // never runs. An exit request is acted on after the event has finished, because the event's own
  // code still uses player_.
  Report run() {
    chooseDevice();
    startApp();
    for (int i = 0; i < options_.events && !report_.failure; ++i) {
      report_.events = i + 1;
      oneEvent();
      if (!report_.failure && player_->runtime().exitRequested()) restart();
      // The app's log is kept only for the current stretch, so long runs do not grow it.
      if (i % 200 == 0) player_->clearLog();
    }
    // A member is not moved from implicitly on return. This empties report_, so a Monkey is good
    // for one run.
    return std::move(report_);
  }

 private:
  // ---- the device and the app ----------------------------------------------------------

  void chooseDevice() {
    const auto& shape = shapes()[pick(0, static_cast<int>(shapes().size()) - 1)];
    language_ = languages()[pick(0, static_cast<int>(languages().size()) - 1)];
    playerOptions_.screen = shape;
    playerOptions_.seed = options_.seed;
    playerOptions_.documents = documents_.path();
    std::string progress;
    switch (pick(0, 3)) {
      case 0:
        progress = "first run";
        break;
      case 1:
        progress = "some doors done";
        for (int floor = 1; floor <= 5; ++floor) {
          // With 4 drawn, doors 1 to 4 get 3 and door 5 gets 0 to 2. With 10 drawn there is no
          // next door to leave part done.
          const int done = pick(0, 10);
          for (int door = 1; door <= done; ++door) playerOptions_.progress.push_back({floor, door, 3});
          if (done < 10) playerOptions_.progress.push_back({floor, done + 1, pick(0, 2)});
        }
        break;
      case 2:
        progress = "every door done";
        for (int floor = 1; floor <= 5; ++floor)
          for (int door = 1; door <= 10; ++door) playerOptions_.progress.push_back({floor, door, 3});
        break;
      default:
        progress = "every door but the last of each floor";
        for (int floor = 1; floor <= 5; ++floor) {
          for (int door = 1; door <= 9; ++door) playerOptions_.progress.push_back({floor, door, 3});
          playerOptions_.progress.push_back({floor, 10, 2});
        }
    }
    // On a first run the language stays unset, so it comes from LC_ALL, which startApp() sets.
    if (progress != "first run") playerOptions_.language = language_;
    std::ostringstream device;
    device << shape.width << "x" << shape.height << ", " << language_ << ", " << progress;
    report_.device = device.str();
  }

  void startApp() {
    // The device's language, which a first run starts in.
    if (!locale_) locale_ = std::make_unique<testing_support::ScopedEnv>("LC_ALL", language_ + ".UTF-8");
    player_ = std::make_unique<Player>(playerOptions_);
    for (const auto& [name, factory] : options_.extraScenes) player_->registerScene(name, factory);
    // Only the first start writes the options and progress; later ones find what the app left.
    playerOptions_.progress.clear();
    playerOptions_.language.reset();
    // Needs the new player with the extra scenes already registered, since the list asks its
    // runtime which scenes exist.
    jumps_ = jumpList();
    // The chosen first scene counts for the first start only. restart() raises the count before it
    // calls startApp(), so later starts go through the splash.
    const bool splash = report_.restarts == 0 ? options_.firstScene == "scenes.qbmsplash" : true;
    guard("start", [&] { player_->open(splash ? "scenes.qbmsplash" : options_.firstScene, {}, 300); });
    // The old times came from the previous player's runtime and must not be compared with the new
    // one's clock.
    resetWatch();
  }

  void restart() {
    ++report_.restarts;
    // Has to come before the reset: note() calls where(), which reads player_.
    note("the app closes; started again");
    // Assigning a new player in startApp() would build it before destroying the old one, and two
    // apps would share the documents folder for a moment.
    player_.reset();
    startApp();
  }

  // A door is listed only if its route has passDoor set and its scene is registered.
  std::vector<Jump> jumpList() {
    std::vector<Jump> all;
    for (const char* scene : {"scenes.mainmenu", "scenes.licensesplash", "scenes.endapp", "scenes.tutorial"})
      all.push_back({scene, {}});
    for (int floor = 1; floor <= 5; ++floor) {
      all.push_back({"scenes.floor", {.floor = floor, .forceLastFloor = true}});
      all.push_back({"scenes.inventory", {.floorId = floor}});
      for (int door = 1; door <= pawlette::FloorScene::kDoors; ++door)
        if (auto route = pawlette::doorRoute(floor, door);
            route && route->passDoor && player_->runtime().scenes().hasScene(route->scene))
          all.push_back({route->scene, {.doorId = door}});
    }
    if (player_->runtime().scenes().hasScene("games.mazes.roundmaze")) all.push_back({"games.mazes.roundmaze", {.doorId = 3}});
    for (const auto& [name, factory] : options_.extraScenes) all.push_back({name, {}});
    return all;
  }

  // ---- events ----------------------------------------------------------------------------

  void oneEvent() {
    // The bounds are cumulative, so a kind's share is the gap to the bound before it: drags take
    // 53 to 66, or 14 in 100. A kind that is left out becomes another event, so a roll of 68
    // without "back" is a tap and the event still counts.
    const int roll = pick(1, 100);
    if (roll <= 40) tapSomething();
    else if (roll <= 52) tapAnywhere();
    else if (roll <= 66) drag();
    else if (roll <= 71) allowed("back") ? backKey() : tapSomething();
    else if (roll <= 76) allowed("back") ? backButton() : tapSomething();
    else if (roll <= 84) tiltDevice();
    else if (roll <= 89) wait();
    else if (roll <= 93) changeLanguage();
    else if (roll <= 96) twoFingers();
    else allowed("jump") ? jump() : wait();
    if (!report_.failure) frames(pick(1, 4));
  }

  void tapSomething() {
    auto target = pickReachable();
    if (!target) return tapAnywhere();
    const auto at = Player::centreOf(*target);
    // Noted before the tap, so the trace includes the event that fails and names the screen it was
    // sent to.
    note("tap " + named(*target) + " at " + point(at));
    guard("a tap", [&] { player_->tap(at); });
  }

  void tapAnywhere() {
    const auto at = randomPoint();
    note("tap at " + point(at));
    guard("a tap", [&] { player_->tap(at); });
  }

  // About half the drags try to start on a reachable object. The whole path is drawn before the
  // press, so the trace holds the full gesture even if it fails midway.
  void drag() {
    std::vector<engine::Point> path;
    auto from = pick(0, 1) ? pickReachable() : nullptr;
    path.push_back(from ? Player::centreOf(*from) : randomPoint());
    for (int i = pick(1, 3); i > 0; --i) path.push_back(randomPoint());
    const int steps = pick(1, 8);
    const bool cancel = pick(1, 10) == 1;
    std::string where;
    for (const auto& at : path) where += " " + point(at);
    note(std::string(cancel ? "drag, cancelled," : "drag") + where);
    guard("a touch", [&] { player_->press(path.front()); });
    for (size_t i = 1; i < path.size() && !report_.failure; ++i)
      for (int s = 1; s <= steps && !report_.failure; ++s) {
        if (!frames(1)) return;
        // Each leg is split evenly, with one frame before each move: with 4 steps from x 100 to x
        // 500, the moves land on 200, 300, 400 and 500.
        const double t = static_cast<double>(s) / steps;
        const engine::Point at{path[i - 1].x + (path[i].x - path[i - 1].x) * t,
                               path[i - 1].y + (path[i].y - path[i - 1].y) * t};
        guard("a touch", [&] { player_->moveTo(at); });
      }
    // Sent even when a move has thrown. A second exception here changes nothing, since fail()
    // keeps the first.
    guard("a touch", [&] { cancel ? player_->cancel(path.back()) : player_->release(path.back()); });
  }

  void twoFingers() {
    const auto a = randomPoint(), b = randomPoint();
    note("two fingers at " + point(a) + " and " + point(b));
    guard("a touch", [&] {
      player_->press(a, 0);
      player_->press(b, 1);
    });
    // Frames run with both fingers down, then the second finger lifts first.
    frames(pick(1, 5));
    guard("a touch", [&] {
      player_->release(b, 1);
      player_->release(a, 0);
    });
  }

  void tiltDevice() {
    // Hundredths from -1 to 1, so a draw of 37 tilts by 0.37.
    const double rx = pick(-100, 100) / 100.0, ry = pick(-100, 100) / 100.0;
    note("tilt " + std::to_string(rx) + ", " + std::to_string(ry));
    guard("a tilt", [&] { player_->tilt(rx, ry); });
    frames(pick(3, 30));
  }

  void wait() {
    const int frames = pick(10, 90);
    note("wait " + std::to_string(frames) + " frames");
    // The local count hides the method of the same name, hence this->.
    this->frames(frames);
  }

  void backKey() {
    backProbe("the back key", [&] { player_->key("back"); });
  }

  void backButton() {
    auto* button = pawlette::gBackButton ? pawlette::gBackButton->pDisplayGroup.get() : nullptr;
    // A button that is missing, hidden or covered cannot be pressed by a finger, so the event
    // becomes a plain tap instead of a back press that would be judged.
    if (!button || !Player::shown(*button) || !player_->landsOn(*button)) return tapSomething();
    backProbe("the back button", [&] { player_->tap(*button); });
  }

  // Presses back and, unless a scene change is under way, watches it lead somewhere.
  void backProbe(const std::string& what, const std::function<void()>& press) {
    auto& scenes = player_->runtime().scenes();
    // Taken before the press, so the failure names the screen and time at which back was pressed.
    const std::string before = where();
    const bool probe = !scenes.transitioning();
    // These pointers are only compared, never followed, as the scene may be gone after the press.
    const engine::Scene* scene = scenes.current();
    const engine::Scene* overlay = scenes.overlay();
    note(what + (probe ? "" : " during a scene change"));
    guard(what, press);
    if (!probe || report_.failure) return;
    const double until = now() + kBackMs;
    // Back has led somewhere once the current scene or the overlay differs or the app asks to
    // exit. The frames run here also pass through watch(), so another fault can end the wait.
    while (!report_.failure && now() < until && !player_->runtime().exitRequested() && scenes.current() == scene &&
           scenes.overlay() == overlay)
      frames(1);
    if (report_.failure || player_->runtime().exitRequested() || scenes.current() != scene || scenes.overlay() != overlay)
      return;
    // leadsOnWithin() is given only the current scene's name, so the overlay needs its own test.
    const bool exempt = leadsOnWithin(scenes.currentName()) || scenes.overlayName().find("gamecompleted") != std::string::npos;
    if (!exempt) fail(what + " leads nowhere from " + before);
  }

  // Goes through the menu as a user would: unfold it, tap the language entry, wait for the
  // chooser, tap a code. A step that finds nothing to tap ends the event without a fault, since
  // the menu may be hidden or covered at that moment.
  void changeLanguage() {
    auto menu = player_->find("optionsmenu");
    if (!menu || !Player::shown(*menu)) return tapSomething();
    auto entry = findEntry("languagebutton");
    note("language change");
    if (!entry || !Player::shown(*entry)) {
      // Fold the menu out first: its button is the one picture that is not an entry.
      for (const auto& child : std::static_pointer_cast<engine::Group>(menu)->children())
        if (!dynamic_cast<pawlette::OptionsMenuButton*>(child.get()) && player_->landsOn(*child)) {
          guard("a tap", [&] { player_->tap(*child); });
          break;
        }
      if (!frames(15)) return;
      entry = findEntry("languagebutton");
    }
    if (!entry || !player_->landsOn(*entry)) return;
    guard("a tap", [&] { player_->tap(*entry); });
    if (!frames(15)) return;
    if (player_->overlay() != pawlette::OptionsMenu::kChooser) return;
    const std::string code = languages()[static_cast<size_t>(pick(0, static_cast<int>(languages().size()) - 1))];
    // Searches only inside the overlay, so an object elsewhere with the same name is not taken for
    // the button.
    auto button = player_->find(code, &player_->runtime().scenes().overlay()->view());
    if (!button || !player_->landsOn(*button)) return;
    note("language " + code);
    guard("a tap", [&] { player_->tap(*button); });
  }

  void jump() {
    // The list cannot be empty, as jumpList() starts with four fixed scenes, so the range is
    // valid.
    const auto& j = jumps_[static_cast<size_t>(pick(0, static_cast<int>(jumps_.size()) - 1))];
    note("jump to " + j.scene);
    guard("a scene change", [&] { pawlette::gotoScene(j.scene, j.params, 300); });
  }

  // ---- time and the watchdogs ------------------------------------------------------------

  bool frames(int n) {
    // The result is false only after a failure. An exit request also stops the loop but gives
    // true, and callers may go on using player_ until run() restarts the app.
    for (int i = 0; i < n && !report_.failure; ++i) {
      guard("a frame", [&] { player_->runtime().frame(); });
      if (!report_.failure) watch();
      if (player_->runtime().exitRequested()) break;
    }
    return !report_.failure;
  }

  void resetWatch() {
    fadeSince_.reset();
    blockedSince_.reset();
    shieldSince_.reset();
    // No scene matches null, so the first watch() with a scene showing starts its time afresh.
    watchedScene_ = nullptr;
    sceneSince_ = now();
  }

  void watch() {
    auto& rt = player_->runtime();
    auto& scenes = rt.scenes();
    const double t = now();
    report_.screens.insert(scenes.currentName());
    if (!scenes.overlayName().empty()) report_.screens.insert(scenes.overlayName());
    if (overLimit(fadeSince_, scenes.transitioning(), t, kSceneChangeMs))
      return fail("a scene change never finishes on " + where());
    // A scene change blocks touches while it fades; its own limit covers that.
    if (overLimit(blockedSince_, rt.input().blocked() && !scenes.transitioning(), t, kBlockedMs))
      return fail("touches stay blocked on " + where());
    // The search runs on one frame in five, but the limit is still measured on the clock, as
    // shieldSince_ keeps its value in between. An overlay makes the shield count as absent, which
    // clears the time.
    if (rt.frameIndex() % 5 == 0) {
      auto* scene = scenes.current();
      auto shield = scene && scenes.overlayName().empty() ? player_->find("inputshield", &scene->view()) : nullptr;
      if (overLimit(shieldSince_, shield && Player::shown(*shield), t, kBlockedMs))
        return fail("the game's input stays shut with nothing over it on " + where());
    }
    // A scene opened again over itself is the same object, and starts its own time once its
    // fade is over, so the time a screen has shown counts from the end of any scene change.
    if (scenes.current() != watchedScene_ || scenes.transitioning()) {
      watchedScene_ = scenes.current();
      sceneSince_ = t;
    }
    // For a screen containing "endapp" that has shown since 20000 ms, the first frame after 34000
    // ms fails.
    if (auto limit = leadsOnWithin(scenes.currentName()); limit && t - sceneSince_ > *limit)
      return fail(scenes.currentName() + " does not lead on by itself");
  }

  // Whether a condition has held for longer than the limit, tracking since when it holds.
  static bool overLimit(std::optional<double>& since, bool holds, double t, double limit) {
    if (!holds) {
      since.reset();
      return false;
    }
    // The time starts at the first call that finds the condition true, and any false call clears
    // it. With a limit of 4000 and a start at 1000, 5000 still passes and 5001 does not.
    if (!since) since = t;
    return t - *since > limit;
  }

  // Does not rethrow, so callers that go on must check report_.failure. The message calls where(),
  // so player_ must exist by then.
  void guard(const std::string& what, const std::function<void()>& call) {
    try {
      call();
    } catch (const std::exception& e) {
      fail(what + " threw: " + e.what() + ", on " + where());
    } catch (...) {
      fail(what + " threw, on " + where());
    }
  }

  void fail(const std::string& what) {
    // The first fault is kept, since later ones may merely follow from it.
    if (!report_.failure) report_.failure = what;
  }

  // ---- helpers ---------------------------------------------------------------------------

  bool allowed(const std::string& kind) const { return !options_.without.count(kind); }
  // Both ends are included, so a list needs size - 1 and must not be empty.
  int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  double now() const { return player_->runtime().nowMs(); }

  engine::Point randomPoint() {
    const auto& c = player_->runtime().content();
    // Braces evaluate from left to right, so x is always drawn before y and a seed gives the same
    // points.
    return {static_cast<double>(pick(0, static_cast<int>(c.width))), static_cast<double>(pick(0, static_cast<int>(c.height)))};
  }

  // Something a finger on its centre would reach: a shown object that listens for touches
  // or taps, picked at random (a few tries, since most lie under something else).
  engine::DisplayObjectPtr pickReachable() {
    auto all = player_->findAll([](const engine::DisplayObject& o) { return listens(o) && Player::shown(o); });
    // With "back" left out, the back button must not be picked as an ordinary target either.
    if (!allowed("back") && pawlette::gBackButton)
      std::erase_if(all, [](const engine::DisplayObjectPtr& o) { return o == pawlette::gBackButton->pDisplayGroup; });
    for (int tries = 0; tries < 6 && !all.empty(); ++tries) {
      const size_t i = static_cast<size_t>(pick(0, static_cast<int>(all.size()) - 1));
      if (player_->landsOn(*all[i])) return all[i];
      // A covered object is dropped, so the remaining tries do not draw it again.
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return nullptr;
  }

  engine::DisplayObjectPtr findEntry(const std::string& file) {
    auto all = player_->findAll([&](const engine::DisplayObject& o) {
      auto* entry = dynamic_cast<const pawlette::OptionsMenuButton*>(&o);
      return entry && entry->pFile == file;
    });
    return all.empty() ? nullptr : all.back();
  }

  std::string where() const {
    std::ostringstream out;
    out << "'" << player_->scene() << "'";
    if (!player_->overlay().empty()) out << " under '" << player_->overlay() << "'";
    out << " at " << static_cast<long>(player_->runtime().nowMs()) << " ms";
    return out.str();
  }

  static std::string point(engine::Point p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
  static std::string named(const engine::DisplayObject& o) { return o.name.empty() ? "an object" : "'" + o.name + "'"; }

  // The report's copy is refreshed with each note, so it is complete wherever the run stops.
  void note(const std::string& event) {
    trace_.push_back("#" + std::to_string(report_.events) + " " + where() + ": " + event);
    if (trace_.size() > kTraceLength) trace_.pop_front();
    report_.lastEvents.assign(trace_.begin(), trace_.end());
  }

  Options options_;
  std::mt19937 random_;
  Report report_;
  std::deque<std::string> trace_;
  std::string language_;
  // Lives as long as the Monkey, so a restarted app finds the same folder. player_ is declared
  // later and is therefore destroyed before the folder and the locale.
  testing_support::TempDir documents_;
  testing_support::PlayerOptions playerOptions_;
  std::unique_ptr<testing_support::ScopedEnv> locale_;
  std::unique_ptr<Player> player_;
  std::vector<Jump> jumps_;

  // Empty while the condition does not hold, otherwise the time it was first seen to hold.
  std::optional<double> fadeSince_, blockedSince_, shieldSince_;
  const engine::Scene* watchedScene_ = nullptr;
  double sceneSince_ = 0;
};

}  // namespace

// Each call has its own generator and documents folder, but LC_ALL and gBackButton are shared by
// the process, so runs must not overlap.
Report run(const Options& options) { return Monkey(options).run(); }

}  // namespace monkey
