#pragma once
// The title screen, scene "scenes.licensesplash". Coloured stars twinkle behind the title
// layer and music notes pulse on it; the "rays" burst plays once and, on each of its
// "show<id>" events, the character <id> pops in with its shadow and name; the last, "vessa",
// brings the logo and white stars that sparkle only on the rays. A tap anywhere, or 11 s
// after the screen has come on, leads on: to the tutorial on a first run, else to the main
// menu. The options menu stands in the top-right corner; the back button is hidden.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/booksystem/scenelayer.h"
#include "core/libs/navigationbuttons/optionsmenu.h"
#include "engine/display/display.h"
#include "engine/scene/scene.h"
#include "engine/time/timers.h"
#include "scenes/parentalgate.h"

namespace engine {
class Texture;
}

namespace pawlette {

class LicenseSplashScene : public engine::Scene {
 public:
  static constexpr const char* kName = "scenes.licensesplash";
  static constexpr const char* kLayerFile = "resource/splash/licensesplash/licensesplash.xml";
  static constexpr const char* kFolder = "resource/splash/";
  static constexpr const char* kPictures = "resource/splash/licensesplash/";
  static constexpr double kAutoAdvanceMs = 11000;
  static constexpr int kStars = 200;  // a chain stops before this count: 199 stars
  static constexpr double kStarStepMs = 10, kWhiteStarStepMs = 5;
  static constexpr int kNotes = 12;
  static constexpr int kNoteBeats = 1000000;
  inline static const std::array<const char*, 4> kStarColours{"#ff528d", "#00c889", "#cf5da8", "#ffc433"};

  void create(const engine::SceneEvent& event) override;
  void show(const engine::SceneEvent& event) override;
  void hide(const engine::SceneEvent& event) override;
  void destroy() override;

  // The reveals of the rays' "show<id>" events.
  bool onRaysEvents(const engine::Event& event);
  // One star every 10 ms (white ones every 5 ms), from the nth to the 199th.
  void startParticles(int n = 1);
  void startWhiteParticles(int n = 1);
  // One twinkle of a star, starting the next when it ends; a star keeps its colour.
  void setStar(const engine::ImagePtr& star, std::optional<engine::Color> colour = std::nullopt);
  void setWhiteStar(const engine::ImagePtr& star, engine::Color colour);
  // A note faded in at random on one side, then out, again and again (no step calls it).
  void setNote(const engine::GroupPtr& note);
  // On to the tutorial on a first run, else the main menu.
  void leave();
  // The privacy link: the auto-advance stops for this visit, and past the gate the maker's
  // privacy page opens in the browser.
  void onPrivacyPolicy();
  // The page's address: the maker's web site (a build setting) and "/privacy-policy";
  // empty when no site is set.
  static std::string privacyPolicyAddress(std::string site = PAWLETTE_MAKER_WEBSITE);

  // The logo's language: Latin-American Spanish shows the Spanish logo, Portuguese the
  // English one.
  static std::string logoLanguage(const std::string& code);

  std::unique_ptr<SceneLayer> pSceneLayer;  // null when its file is missing
  engine::ImagePtr pLogo;
  engine::GroupPtr pWhiteStars;
  std::unique_ptr<ParentalGate> pGate;  // null when its file is missing
  std::unique_ptr<OptionsMenu> pOptionsMenu;
  std::shared_ptr<engine::RectShape> pBackdrop;
  engine::TimerId pTimer = 0;  // the auto-advance
  engine::TimerId pStarsTimer = 0, pWhiteStarsTimer = 0;
  int pStarCount = 0, pWhiteStarCount = 0;

 private:
  void buildLayer();
  void pulseNotes();
  void reveal(const engine::GroupPtr& item);
  void revealLogo();
  void bringLayersForward();
  void gateToFront();
  engine::ImagePtr makeStar(engine::Group& parent, int kind);
  engine::Color randomStarColour();
  void twinkle(const engine::ImagePtr& star, engine::Color colour, bool white);
  void cancelTimer(engine::TimerId& timer);

  std::array<std::shared_ptr<engine::Texture>, 2> starPictures_;
};

void registerLicenseSplashScene();

}  // namespace pawlette
