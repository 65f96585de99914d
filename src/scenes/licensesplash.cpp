/*
 * Runs the title screen: a tap on the backdrop or a timer leads on to the tutorial on a first run
 * and to the main menu otherwise. create lays down the backdrop and the coloured stars, then the
 * layer with the logo, gate and menu. show starts the rays animation, then the sound and the
 * timer; the events of that animation reveal the characters one after another and finally the logo
 * and the white stars. Since stars and revealed items keep arriving, the stacking order is
 * restored after these steps. hide takes down the layer, timers and tweens.
 */
#include "scenes/licensesplash.h"

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/factories/spineobject.h"
#include "core/libs/localize.h"
#include "core/soundmanager.h"
#include "engine/display/mask.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/device.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"
#include "scenes/screenlayer.h"

namespace pawlette {
namespace {

constexpr const char* kLog = "TITLE";

engine::TweenSpec tween() { return engine::TweenSpec{}; }

}  // namespace

// Used for the logo's file name only: "pt" loads logo_en.png and "la" loads logo_es.png, while
// other codes name their own picture.
std::string LicenseSplashScene::logoLanguage(const std::string& code) {
  if (code == "la") return "es";
  if (code == "pt") return "en";
  return code;
}

void LicenseSplashScene::create(const engine::SceneEvent&) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  setBackButtonVisible(false);
  const auto& content = engine::rt().content();
  // The backdrop takes every tap the screen's own items leave, and leads on with it.
  pBackdrop = engine::RectShape::create(&view(), content.width, content.height);
  pBackdrop->x = content.width / 2.0;
  pBackdrop->y = content.height / 2.0;
  pBackdrop->addEventListener("tap", [this](const engine::Event&) {
    leave();
    return true;
  });
  pBackdrop->addEventListener("touch", [](const engine::Event&) { return true; });
  for (int kind = 1; kind <= 2; ++kind) {
    const std::string file = std::string(kPictures) + "star" + std::to_string(kind) + ".png";
    const auto path = engine::rt().files().pathFor(file);
    // Both star pictures are read once here and shared by the stars made from them. A kind whose
    // picture is missing stays null, and makeStar then gives nothing for it.
    starPictures_[kind - 1] = path ? engine::Texture::load(*path) : nullptr;
    if (!starPictures_[kind - 1]) engine::log::write(std::string("[TITLE] - Missing picture ") + file);
  }
  // The first star is made before the layer, menu and gate exist, which is why bringLayersForward
  // checks for each of them.
  startParticles();
  buildLayer();
}

void LicenseSplashScene::buildLayer() {
  pSceneLayer = buildScreenLayer(kLayerFile, kFolder, "mainmenu", this);
  // Without the layer there is no logo, menu or gate, but the backdrop and the timer still lead
  // on. The other methods therefore test these pointers before use.
  if (!pSceneLayer) return;
  const auto& layerGroup = pSceneLayer->getDisplayGroup();
  pulseNotes();

  pLogo = newResourcePicture(layerGroup.get(), std::string(kPictures) + "logo_" +
                                                   logoLanguage(gConfig ? gConfig->getLanguage() : "en") + ".png",
                             330, 242, kLog);
  if (pLogo) {
    pLogo->x = 666;
    pLogo->y = 310;
    // The logo waits clear and squashed, at half width and 0.3 of its height, until revealLogo
    // springs it to full size.
    pLogo->xScale = 0.5;
    pLogo->yScale = 0.3;
    pLogo->alpha = 0;
  }

  pGate = ParentalGate::create(*layerGroup);

  // The link is hidden on the OEM platform, which is this build's.
  if (auto link = pSceneLayer->getItemAs<SceneItemElasticButton>("privacypolicy")) {
    // A missing configuration is treated like the OEM platform: the link stays hidden.
    if (!gConfig || gConfig->pPlatform == "OEM") {
      if (link->pDisplayGroup) link->pDisplayGroup->visible = false;
    } else {
      link->setCallback([this] { onPrivacyPolicy(); });
    }
  }

  view().insert(layerGroup);
  pOptionsMenu = std::make_unique<OptionsMenu>(
      std::vector<OptionsMenuEntry>{{"languagebutton", {}}, {"musicon", {}}}, nullptr, "down");
  view().insert(pOptionsMenu->pDisplayGroup);

  if (auto rays = layerItem(pSceneLayer.get(), "rays"))
    rays->addEventListener("spine", [this](const engine::Event& e) { return onRaysEvents(e); });

  // White stars show only through the rays' mask.
  pWhiteStars = engine::Group::create(layerGroup.get());
  auto area = engine::RectShape::create(pWhiteStars.get(), 1332, 960);
  area->alpha = 0;
  if (auto mask = engine::rt().files().pathFor(std::string(kPictures) + "raysmask.png"))
    pWhiteStars->mask = engine::Mask::load(*mask);
  // The group's origin is the middle of the 1332 by 960 area, so setWhiteStar works with offsets
  // from that centre.
  pWhiteStars->x = 666;
  pWhiteStars->y = 480;
  gateToFront();
}

void LicenseSplashScene::onPrivacyPolicy() {
  // The screen must not move on while the gate asks. The timer is not started again afterwards, so
  // a tap on the backdrop is then what leads on.
  cancelTimer(pTimer);
  if (!pGate) return;
  pGate->show([] {
    const std::string address = privacyPolicyAddress();
    if (address.empty())
      engine::log::write("[TITLE] - No web site is set for the privacy page");
    else
      engine::system::openURL(address);
  });
  // Above the menu too while it asks: nothing but the popup may take a tap.
  if (pSceneLayer) pSceneLayer->getDisplayGroup()->toFront();
  gateToFront();
}

std::string LicenseSplashScene::privacyPolicyAddress(std::string site) {
  // An empty site stays empty, which tells the caller that there is no page to open. Otherwise
  // trailing slashes are dropped, so that the path is joined with exactly one.
  if (site.empty()) return site;
  while (!site.empty() && site.back() == '/') site.pop_back();
  return site + "/privacy-policy";
}

void LicenseSplashScene::pulseNotes() {
  auto& rt = engine::rt();
  for (int i = 1; i <= kNotes; ++i) {
    auto note = layerItem(pSceneLayer.get(), "note" + std::to_string(i));
    if (!note) continue;
    // The target is 0.7 of the note's own scale, so notes laid out at different sizes keep their
    // proportions. The random length keeps them from beating in step.
    engine::TweenSpec pulse = tween()
                                  .xScale(note->xScale * 0.7)
                                  .yScale(note->yScale * 0.7)
                                  .ms(rt.random().range(1500, 2000))
                                  .ease(engine::easing::continuousLoop);
    pulse.iterations = kNoteBeats;  // without end in practice
    rt.tweens().to(note, std::move(pulse));
  }
}

void LicenseSplashScene::show(const engine::SceneEvent& event) {
  auto& rt = engine::rt();
  if (event.phase == engine::ScenePhase::Will) {
    rt.scenes().removeHidden();
    // The animation starts before the screen is fully shown; sound and the timer wait for the
    // second phase. An item that is absent or is not a spine object is passed over.
    if (auto rays = std::dynamic_pointer_cast<SpineObject>(layerItem(pSceneLayer.get(), "rays")))
      rays->setAnimation(0, "in", false);
    return;
  }
  if (gSoundManager) {
    gSoundManager->directPlayVoiceOff("intro.mp3");
    gSoundManager->playMusic("splash", 1);
  }
  pTimer = rt.timers().performWithDelay(kAutoAdvanceMs, [this] {
    // The timer has fired, so its id is cleared first and hide finds nothing left to cancel.
    pTimer = 0;
    leave();
  }, viewGroup());
}

void LicenseSplashScene::leave() {
  // Once the change starts, hide cancels the timer and the fade blocks taps: it runs once.
  const bool firstRun = gConfig && gConfig->pIsFirst;
  gotoScene(firstRun ? "scenes.tutorial" : "scenes.mainmenu", SceneParams{}, 300);
}

bool LicenseSplashScene::onRaysEvents(const engine::Event& event) {
  if (event.text("phase") == "animationEvent") {
    std::string id = event.text("data");
    // The event's text leads to item names: "showvessa" becomes "vessa", and the items are
    // "vessashadow", "vessa" and "vessaname". They are revealed in that order, and as reveal
    // brings each one to the front, the shadow ends up lowest and the name on top.
    for (size_t at = id.find("show"); at != std::string::npos; at = id.find("show")) id.erase(at, 4);
    // An event that names no character (a sound cue) has none of the three items.
    for (const char* part : {"shadow", "", "name"}) reveal(layerItem(pSceneLayer.get(), id + part));
    // This character's event also brings on the logo, which is raised after her items and so
    // stands above them, and starts the white stars.
    if (id == "vessa") {
      if (auto fake = layerItem(pSceneLayer.get(), "fakerays")) fake->visible = true;
      revealLogo();
      startWhiteParticles();
    }
  }
  // reveal and revealLogo have just raised items within the layer, so the gate has to be lifted
  // over them again.
  gateToFront();
  return false;
}

void LicenseSplashScene::reveal(const engine::GroupPtr& item) {
  if (!item) return;
  // The scales from the layout are kept before they are halved, as they are the goal of the
  // spring: an item laid out at 0.8 starts at 0.4 and returns to 0.8.
  const double xs = item->xScale, ys = item->yScale;
  item->visible = true;
  item->alpha = 0;
  item->xScale = xs / 2;
  item->yScale = ys / 2;
  item->toFront();
  auto& tweens = engine::rt().tweens();
  // Two tweens, because the item should be solid after 100 ms while its size goes on springing for
  // 750.
  tweens.to(item, tween().alpha(1).ms(100));
  tweens.to(item, tween().xScale(xs).yScale(ys).ms(750).ease(engine::easing::outElastic));
}

void LicenseSplashScene::revealLogo() {
  if (!pLogo) return;
  pLogo->toFront();
  auto& tweens = engine::rt().tweens();
  // Both tweens wait 400 ms, so the logo follows the character revealed by the same event.
  tweens.to(pLogo, tween().alpha(1).ms(100).after(400));
  tweens.to(pLogo, tween().xScale(1).yScale(1).ms(750).after(400).ease(engine::easing::outElastic));
}

// The last one raised ends on top, so the order of these calls is the stacking order: layer, then
// menu. The gate is raised within the layer.
void LicenseSplashScene::bringLayersForward() {
  if (pSceneLayer) pSceneLayer->getDisplayGroup()->toFront();
  // While the gate asks, the menu stays behind it with the rest of the screen.
  const bool asking = pGate && pGate->pActive;
  if (!asking && pOptionsMenu && pOptionsMenu->pDisplayGroup) pOptionsMenu->pDisplayGroup->toFront();
  gateToFront();
}

// The gate is created inside the layer's group, so this lifts it above the layer's other items
// only. To pass the menu, the layer itself must be raised too, as onPrivacyPolicy does.
void LicenseSplashScene::gateToFront() {
  if (pGate && pGate->pDisplayGroup) pGate->pDisplayGroup->toFront();
}

engine::ImagePtr LicenseSplashScene::makeStar(engine::Group& parent, int kind) {
  const auto& picture = starPictures_[kind - 1];
  if (!picture) return nullptr;
  return engine::Image::fromTexture(&parent, picture, 15, 15);
}

engine::Color LicenseSplashScene::randomStarColour() {
  // The range includes both ends, hence the size less one.
  const int pick = engine::rt().random().range(0, static_cast<int>(kStarColours.size()) - 1);
  return hex2rgb(kStarColours[static_cast<size_t>(pick)]);
}

// Makes one star a step until n reaches kStars. A star then restarts itself through twinkle, so
// the number of objects stays bounded while the twinkling goes on. The count and the timer advance
// even when the picture is missing.
void LicenseSplashScene::startParticles(int n) {
  pStarsTimer = 0;
  if (n < kStars) {
    if (auto star = makeStar(view(), 1)) setStar(star);
    ++pStarCount;
    pStarsTimer = engine::rt().timers().performWithDelay(kStarStepMs, [this, n] { startParticles(n + 1); }, viewGroup());
  }
  // The stars stay behind the title layer and the menu.
  bringLayersForward();
}

void LicenseSplashScene::startWhiteParticles(int n) {
  pWhiteStarsTimer = 0;
  // hide drops the group, and a layer that was not built never had one; in both cases the chain
  // stops here.
  if (n >= kStars || !pWhiteStars) return;
  const int kind = engine::rt().random().range(1, 2);
  if (auto star = makeStar(*pWhiteStars, kind)) setWhiteStar(star, hex2rgb("#ffffff"));
  ++pWhiteStarCount;
  pWhiteStarsTimer = engine::rt().timers().performWithDelay(
      kWhiteStarStepMs, [this, n] { startWhiteParticles(n + 1); }, pWhiteStars);
}

void LicenseSplashScene::setStar(const engine::ImagePtr& star, std::optional<engine::Color> colour) {
  if (!star || star->isRemoved()) return;
  auto& random = engine::rt().random();
  // With a correction of 0 the star lands between 162 and 1161 across.
  star->x = random.range(1, 1000) + gWideScreenCorrection + 161;
  star->y = random.range(1, 960);
  // The colour is drawn on the first round only: twinkle hands it back for the next one, so a star
  // keeps its colour as it moves about.
  twinkle(star, colour ? *colour : randomStarColour(), false);
}

void LicenseSplashScene::setWhiteStar(const engine::ImagePtr& star, engine::Color colour) {
  if (!star || star->isRemoved()) return;
  auto& random = engine::rt().random();
  star->x = random.range(1, 800) - 400;
  // Offsets from the group's centre, from -399 to 400 across and from -449 to 250 down, so the
  // stars gather above the middle.
  star->y = -100 + random.range(1, 700) - 350;
  twinkle(star, colour, true);
}

// Plays one round of a star's life at the place its caller chose. When the drift ends, the
// callback goes back to setStar or setWhiteStar, which picks a new place and calls this again with
// the same object.
void LicenseSplashScene::twinkle(const engine::ImagePtr& star, engine::Color colour, bool white) {
  auto& rt = engine::rt();
  auto& random = rt.random();
  star->tint = colour;
  star->xScale = star->yScale = 0.0001;
  star->rotation = random.range(1, 360);
  star->alpha = 1;
  const double scale = random.range(50, 100) / 100.0;
  const double ms = random.range(1000, 2000);
  auto& tweens = rt.tweens();
  tweens.cancel(star.get());
  engine::TweenSpec drift = tween().y(random.range(10, 30)).rotation(random.range(360, 520)).ms(ms);
  // Makes the targets amounts to add: the star sinks by 10 to 30 and turns by 360 to 520 degrees
  // from wherever it starts.
  drift.delta = true;
  // The callback holds the star weakly, so the tween's callback does not keep it alive; once the
  // star is gone the chain ends.
  std::weak_ptr<engine::Image> weak = star;
  drift.then([this, weak, colour, white] {
    auto again = weak.lock();
    if (!again) return;
    if (white)
      setWhiteStar(again, colour);
    else
      setStar(again, colour);
  });
  tweens.to(star, std::move(drift));
  tweens.to(star, tween().xScale(scale).yScale(scale).ms(ms / 2));
  // The fade is timed to finish just before the drift. With ms at 1400 the star grows until 700,
  // fades from 900 to 1390 and is moved at 1400, when the jump cannot be seen.
  tweens.to(star, tween().alpha(0).ms(490).after(ms - 500));
}

void LicenseSplashScene::setNote(const engine::GroupPtr& note) {
  if (!note || note->isRemoved()) return;
  auto& rt = engine::rt();
  auto& random = rt.random();
  const double width = rt.content().width;
  note->x = random.range(1, 100) < 50 ? width - gWideScreenCorrection - random.range(1, 300)
                                       : random.range(1, 300) + gWideScreenCorrection;
  note->y = random.range(1, 960);
  note->tint = randomStarColour();
  note->alpha = 0;
  if (random.range(1, 100) < 50) note->xScale = -note->xScale;
  auto& tweens = rt.tweens();
  tweens.cancel(note.get());
  tweens.to(note, tween().alpha(1).ms(500).after(random.range(1, 200)));
  std::weak_ptr<engine::Group> weak = note;
  tweens.to(note, tween().alpha(0).ms(500).after(random.range(3000, 10000)).then([this, weak] {
    if (auto again = weak.lock()) setNote(again);
  }));
  engine::TweenSpec pulse = tween()
                                .xScale(note->xScale * 0.7)
                                .yScale(note->yScale * 0.7)
                                .ms(random.range(700, 1200))
                                .ease(engine::easing::continuousLoop);
  pulse.iterations = 1000;
  tweens.to(note, std::move(pulse));
}

void LicenseSplashScene::hide(const engine::SceneEvent& event) {
  if (event.phase != engine::ScenePhase::Will) return;
  auto& rt = engine::rt();
  // The menu and the gate are destroyed while the layer still stands, as the gate lives in the
  // layer's group.
  if (pOptionsMenu) pOptionsMenu->destroy();
  if (pGate) pGate->destroy();
  if (pSceneLayer) pSceneLayer->destroy();
  pSceneLayer.reset();
  pLogo.reset();
  pWhiteStars.reset();
  cancelTimer(pStarsTimer);
  cancelTimer(pWhiteStarsTimer);
  // Ends the star and note loops, whose callbacks would otherwise go on starting new rounds.
  rt.tweens().cancelAll();
  cancelTimer(pTimer);
}

void LicenseSplashScene::destroy() { cancelTimer(pTimer); }

// Takes the id by reference and sets it to 0, which stands for no timer, so hide and destroy can
// both cancel the same one. The runtime is asked for only if there is a current one, as destroy
// may come after it has gone.
void LicenseSplashScene::cancelTimer(engine::TimerId& timer) {
  if (timer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(timer);
  timer = 0;
}

void registerLicenseSplashScene() {
  engine::rt().scenes().registerScene(LicenseSplashScene::kName, [] { return std::make_unique<LicenseSplashScene>(); });
}

}  // namespace pawlette
