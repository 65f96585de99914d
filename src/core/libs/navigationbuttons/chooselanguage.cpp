/*
 * Builds the popup in create, with a button for each configured language that has a place in
 * kSpots, and turns a tap into a plain close or a language change. changeLanguage writes the
 * choice to gConfig and starts a timer that opens the reload scene. pChanging blocks repeated
 * choices and pCloseTimer repeated closes; hide cancels only the close. Without gConfig no
 * language buttons are made, and without _ the title is the plain source text.
 */
#include "core/libs/navigationbuttons/chooselanguage.h"

#include "core/config.h"
#include "core/coreinit.h"
#include "core/factories/elasticbutton.h"
#include "core/factories/resourcepicture.h"
#include "core/libs/localize.h"
#include "core/sceneparams.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr const char* kLog = "CHOOSE LANGUAGE";

// The codes are the app's own: "uk" is British English and "la" Latin American Spanish here, not
// Ukrainian and Latin as in ISO 639-1. The table is built on first use.
const std::map<std::string, std::string>& names() {
  static const std::map<std::string, std::string> table = {
      {"es", "Español"}, {"ca", "Català"},       {"it", "Italiano"},  {"de", "Deutsch"},
      {"en", "English"}, {"uk", "English (GB)"}, {"fr", "Français"},  {"ru", "Русский"},
      {"pt", "Português"}, {"la", "Español (Latino)"}, {"tr", "Türk"},
  };
  return table;
}

// Swallows what reaches it: nothing under the popup may react.
void swallow(engine::DisplayObject& object) {
  object.addEventListener("tap", [](const engine::Event&) { return true; });
  object.addEventListener("touch", [](const engine::Event&) { return true; });
}

engine::TextPtr label(engine::Group* parent, engine::TextOptions options) {
  // Each name is written in its own language's letters: its font is never swapped.
  return _ ? _->newText(parent, options, true) : engine::Text::create(parent, options);
}

}  // namespace

std::string ChooseLanguageScene::displayName(const std::string& code) {
  const auto it = names().find(code);
  return it == names().end() ? code : it->second;
}

void ChooseLanguageScene::create(const engine::SceneEvent& event) {
  // Without a scene parameter pTarget keeps its initial value, the main menu.
  if (const auto* params = event.param<SceneParams>(); params && params->scene) pTarget = *params->scene;
  // Has to come before the title is made, since both t and the font rules read the current
  // language from _.
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  const auto& content = engine::rt().content();
  const double cx = content.width / 2.0, cy = content.height / 2.0;

  auto shade = engine::RectShape::create(&view(), content.visibleWidth, content.visibleHeight);
  shade->x = cx;
  shade->y = cy;
  shade->fill = {0, 0, 0, 1};
  shade->alpha = 0.7;
  swallow(*shade);

  if (auto popup = newResourcePicture(&view(), "resource/common/popupbg.png", 1166, 689, kLog)) {
    popup->x = cx;
    popup->y = cy;
    swallow(*popup);
  }

  engine::TextOptions title;
  title.text = _ ? _->t("Language") : "Language";
  title.font = "ChelseaMarket-Regular";
  title.fontSize = 40;
  title.color = hex2rgb("#3b2142");  // the outline ink of the app's pictures, on the cream popup
  auto heading = _ ? _->newText(&view(), title) : engine::Text::create(&view(), title);
  heading->x = cx;
  heading->y = cy - 290;

  auto close = newElasticButton(&view(), "resource/common/closebutton.png", 119, 104, [this] {
    if (pCloseTimer) return;
    // The stored id makes further presses return early, and lets hide cancel the pending close.
    pCloseTimer = engine::rt().timers().performWithDelay(kCloseDelayMs, [] {
      engine::rt().scenes().hideOverlay(engine::Effect::None, 0);
    });
  });
  close->x = cx + 520;
  close->y = cy - 230;

  pButtons = engine::Group::create(&view());
  // The kSpots numbers matter only relative to each other; the cluster as a whole is placed by its
  // own x and y below.
  pButtons->anchorChildren = true;
  // The conditional yields a temporary list, whose life the const reference extends to the end of
  // the function.
  const auto& languages = gConfig ? gConfig->getAvailableLanguages() : std::vector<std::string>{};
  if (languages.size() > kSpots.size())
    engine::log::write("[" + std::string(kLog) + "] - Only the first " + std::to_string(kSpots.size()) + " of " +
                       std::to_string(languages.size()) + " languages have a place");
  // With ten languages the first eight get buttons and the last two are only reported in the log.
  for (size_t i = 0; i < languages.size() && i < kSpots.size(); ++i) makeButton(languages[i], kSpots[i]);
  pButtons->x = cx;
  pButtons->y = cy + 40;
}

void ChooseLanguageScene::makeButton(const std::string& code, engine::Point spot) {
  auto button = engine::Group::create(pButtons.get());
  button->anchorChildren = true;
  button->name = code;
  // When the picture is missing, an invisible rectangle of the same size keeps the button's
  // extent, so the layout of the cluster does not shift.
  if (!newResourcePicture(button.get(), "resource/common/genericbutton.png", 206, 120, kLog))
    engine::RectShape::create(button.get(), 206, 120)->alpha = 0;
  engine::TextOptions name;
  name.text = displayName(code);
  name.width = 170;
  // label bypasses the font rules, so the font for the Russian name has to be picked here,
  // whatever language is current.
  name.font = code == "ru" ? "Neucha-Regular" : "ChelseaMarket-Regular";
  name.fontSize = code == "ru" ? 32 : 28;
  auto text = label(button.get(), name);
  text->x = -3;
  text->y = -5;
  button->x = spot.x;
  button->y = spot.y;
  // A raw pointer, because the listener belongs to the button itself: capturing the shared pointer
  // would form a cycle that keeps the button alive.
  engine::DisplayObject* raw = button.get();
  button->addEventListener("tap", [this, raw, code](const engine::Event&) {
    if (gSoundManager) gSoundManager->playFX("tap");
    changeLanguage(*raw, code);
    return true;
  });
  button->addEventListener("touch", [](const engine::Event&) { return true; });
  pLanguageButtons.push_back(button);
}

void ChooseLanguageScene::changeLanguage(engine::DisplayObject& button, const std::string& code) {
  // A second tap while a reload is on its way would start another.
  if (pChanging) return;
  button.xScale = button.yScale = 1.1;
  // Without a config there is nothing to store, so a tap only closes the popup, as it does for the
  // current language.
  if (!gConfig || code == gConfig->getLanguage()) {
    engine::rt().scenes().hideOverlay(engine::Effect::None, 0);
    return;
  }
  pChanging = true;
  gConfig->setLanguage(code);
  gConfig->setTextLanguage(code);
  gConfig->setVoiceLanguage(code);
  // The new language is saved: the reload goes ahead even when the popup is closed meanwhile.
  engine::rt().timers().performWithDelay(kChangeDelayMs, [target = pTarget] {
    // target was copied into the callback, which therefore never touches the popup and can run
    // after it is gone.
    SceneParams params;
    params.scene = target;
    gotoScene("core.libs.navigationbuttons.languagereload", params, 200, false);
  });
}

void ChooseLanguageScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  // A close timer left running would fire after the popup has gone and hide whatever overlay was
  // showing by then.
  if (pCloseTimer) engine::rt().timers().cancel(pCloseTimer);
  pCloseTimer = 0;
}

void registerChooseLanguageScene() {
  engine::rt().scenes().registerScene(ChooseLanguageScene::kName, [] { return std::make_unique<ChooseLanguageScene>(); });
}

}  // namespace pawlette
