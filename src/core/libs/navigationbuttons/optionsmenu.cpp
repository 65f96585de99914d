/*
 * Builds the main button and the column of entries inside one display group, and turns touches on
 * them into folds, unfolds and actions. Both kinds of touch go through one shared press handler,
 * which runs the step it was given on release: the main button toggles the column, while an entry
 * runs its action and then starts the countdown to folding. A single timer id serves both delays,
 * so starting one countdown replaces the other. Entry actions and the fold callback may end the
 * menu while its own code is still running, which is why the group is held in a local across those
 * calls.
 */
#include "core/libs/navigationbuttons/optionsmenu.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/factories/resourcepicture.h"
#include "core/libs/localize.h"
#include "core/pressfeel.h"
#include "core/soundmanager.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "engine/tween/tween.h"

namespace pawlette {
namespace {

constexpr const char* kLog = "OPTIONS MENU";
constexpr const char* kFolder = "resource/common/";

// Each object's press spring and each entry's slide carry a tag of their own, so a press
// never stops a slide (an entry would be left half out, or shown on a folded menu) and a
// slide never stops a spring (an entry would stay squashed).
std::string tagOf(const char* kind, const engine::DisplayObject& object) {
  // The object's address makes the tag its own for as long as the object lives, so the same tag
  // can be rebuilt later to cancel the tween without storing it.
  return std::string("optionsmenu:") + kind + ":" + std::to_string(reinterpret_cast<uintptr_t>(&object));
}

// The lambda takes unsigned char because toupper is undefined for negative values, which a plain
// char may hold.
std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

void openOverlay(const std::string& name) {
  engine::SceneOptions options;
  options.effect = engine::Effect::Fade;
  options.time = 300;
  engine::rt().scenes().showOverlay(name, std::move(options));
}

}  // namespace

OptionsMenu::OptionsMenu(std::vector<OptionsMenuEntry> entries, std::function<void(bool)> foldCallback,
                         const std::string& direction)
    : pDisplayGroup(engine::Group::create()), pCallback(std::move(foldCallback)) {
  pDisplayGroup->name = "optionsmenu";
  pDisplayGroup->x = engine::rt().content().width - gWideScreenCorrection;
  pDisplayGroup->y = kTop;
  const bool down = direction == "down";
  for (const auto& description : entries) {
    auto entry = makeEntry(description);
    if (!entry) continue;
    // Counts the entries kept so far, not the descriptions read, so a skipped entry leaves no gap
    // in the column.
    const double k = static_cast<double>(pButtons.size());
    // Downwards the entries stand at 119, 222, 325; upwards at -11, -114, -217. The step of 103
    // leaves 12.1 between entries 90.9 high.
    entry->y = down ? 103 * k + 119 : -103 * k - 11;
    pButtons.push_back(entry);
  }
  // Made after the entries, so it is drawn above them.
  pMainButton = newResourcePicture(pDisplayGroup.get(), std::string(kFolder) + "optionsbutton.png", kButtonWidth,
                                   kButtonHeight, kLog);
  if (pMainButton) {
    pMainButton->anchorX = 1;
    pMainButton->anchorY = 0.5;
    pMainButton->addEventListener("touch", [this](const engine::Event& e) { return onMainButtonTouch(e); });
    pMainButton->addEventListener("tap", [](const engine::Event&) { return true; });
  }
}

OptionsMenu::~OptionsMenu() { destroy(); }

// Returns null for an entry that is to be left out. That is decided before anything joins the
// group, so there is nothing to take back.
std::shared_ptr<OptionsMenuButton> OptionsMenu::makeEntry(const OptionsMenuEntry& description) {
  const std::string& file = description.file;
  const bool oem = gConfig && gConfig->pPlatform == "OEM";
  if (oem && (file == "ratebutton" || file == "sharebutton")) {
    engine::log::write("Skipping Options Button " + file);
    return nullptr;
  }
  auto entry = std::make_shared<OptionsMenuButton>();
  pDisplayGroup->insert(entry);
  entry->pFile = file;
  entry->anchorChildren = true;
  entry->anchorX = 1;
  entry->anchorY = 0.5;
  // With the anchor on the right edge, x = 129.6 puts the entry's left edge at the group's origin;
  // shown at x = 10 it reaches from -119.6 to 10.
  entry->pHiddenX = kEntryWidth;
  entry->x = entry->pHiddenX;
  entry->visible = false;
  // The entry's own functions capture this plain pointer; a shared pointer stored inside the entry
  // would keep it alive for good.
  OptionsMenuButton* raw = entry.get();

  if (file == "musicon") {
    entry->pOnImage = newResourcePicture(raw, std::string(kFolder) + "musicon.png", kEntryWidth, kEntryHeight, kLog);
    entry->pOffImage = newResourcePicture(raw, std::string(kFolder) + "musicoff.png", kEntryWidth, kEntryHeight, kLog);
    // Without a config the music counts as on, as it does in toggleMusic. Both pictures are made
    // now and just one of them is shown.
    const bool on = !gConfig || gConfig->getMusicOn();
    if (entry->pOnImage) entry->pOnImage->visible = on;
    if (entry->pOffImage) entry->pOffImage->visible = !on;
    entry->pAction = [this, raw] { toggleMusic(*raw); };
  } else {
    newResourcePicture(raw, kFolder + file + ".png", kEntryWidth, kEntryHeight, kLog);
    if (file == "languagebutton") {
      engine::TextOptions label;
      label.text = upper(gConfig ? gConfig->getLanguage() : "");
      label.font = "ChelseaMarket-Regular";
      label.fontSize = 24;
      label.color = hex2rgb("#00c889");
      // The code is the same in every language: its font is never swapped.
      pLanguageButtonLabel = _ ? _->newText(raw, label, true) : engine::Text::create(raw, label);
      pLanguageButtonLabel->x = -3;
      pLanguageButtonLabel->y = -5;
      entry->pAction = [] { openOverlay(kChooser); };
    } else if (file == "parentsarea") {
      entry->pAction = [] { openOverlay("scenes.parentsarea"); };
    }
  }
  // Without a picture the entry still takes its place in the column.
  if (entry->numChildren() == 0) engine::RectShape::create(raw, kEntryWidth, kEntryHeight)->alpha = 0;
  // Comes after the built-in actions so that it wins. On the music switch it replaces toggleMusic
  // too, so the two pictures are then no longer swapped by a press.
  if (description.callback) entry->pAction = description.callback;
  entry->addEventListener("touch", [this, raw](const engine::Event& e) { return onOptionTouch(*raw, e); });
  entry->addEventListener("tap", [](const engine::Event&) { return true; });
  return entry;
}

// focused refers to the flag of the object being pressed. It is set on "began" and checked on
// release, so a release whose start was not seen here does nothing.
bool OptionsMenu::pressFeel(engine::DisplayObject& object, bool& focused, const engine::Event& event,
                            const std::function<void()>& released) {
  auto& rt = engine::rt();
  // The release's action may end the menu, and the object with it, under this very touch.
  const auto keep = object.shared_from_this();
  const std::string phase = event.text("phase");
  const int touchId = static_cast<int>(event.number("id"));
  const std::string tag = tagOf("press", object);
  if (phase == "began") {
    rt.input().setFocus(object.shared_from_this(), touchId);
    focused = true;
    // Stops a spring still running from the last press, which would otherwise pull against the new
    // squash.
    rt.tweens().cancelTag(tag);
    pressfeel::squash(object);
  } else if ((phase == "ended" || phase == "cancelled") && focused) {
    rt.input().setFocus(nullptr, touchId);
    focused = false;
    if (gSoundManager) gSoundManager->playFX("tap");
    rt.tweens().to(object.shared_from_this(), pressfeel::springBack(kSpringBackMs).withTag(tag));
    // Must stay last: the focus is given back, the flag cleared and the spring started before it,
    // since the flag may live in a menu that this call destroys.
    released();
  }
  return true;
}

bool OptionsMenu::onMainButtonTouch(const engine::Event& event) {
  if (!pMainButton) return true;
  return pressFeel(*pMainButton, mainFocused_, event, [this] { toggleOptions(); });
}

bool OptionsMenu::onOptionTouch(OptionsMenuButton& entry, const engine::Event& event) {
  return pressFeel(entry, entry.pFocused, event, [this, &entry] {
    // The action may end the screen, and the menu with it; the group tells.
    const auto group = pDisplayGroup;
    // Runs a copy, so the function stays whole even if the entry's own action is replaced or
    // cleared while it runs.
    if (auto action = entry.pAction) action();
    if (!group || group->isRemoved()) return;
    startTimer(kFoldAfterUseMs, true);
  });
}

// Each entry gets one slide, started one after another. With three entries the delays are 0, 100
// and 200 ms when unfolding and 200, 100 and 0 ms when folding, so the last entry out is the first
// back in and either way takes 500 ms.
void OptionsMenu::toggleOptions() {
  if (!pDisplayGroup) return;
  cancelTimer();
  auto& tweens = engine::rt().tweens();
  const size_t n = pButtons.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& entry = pButtons[i];
    const std::string tag = tagOf("slide", *entry);
    // Drops the entry's earlier slide first, so that two slides never move the same x in opposite
    // directions.
    tweens.cancelTag(tag);
    engine::TweenSpec slide;
    slide.ms(kSlideMs).ease(engine::easing::outQuad).withTag(tag);
    if (pIsFolded) {
      // Shown before the slide starts; when folding, the entry is hidden only after its slide has
      // ended, so the movement is seen both ways.
      entry->visible = true;
      slide.x(entry->pShownX).after(static_cast<double>(i) * kSlideStaggerMs);
    } else {
      slide.x(entry->pHiddenX).after(static_cast<double>(n - 1 - i) * kSlideStaggerMs);
      std::weak_ptr<OptionsMenuButton> weak = entry;
      slide.then([weak] {
        if (auto e = weak.lock()) e->visible = false;
      });
    }
    tweens.to(entry, std::move(slide));
  }
  // Flipped before the callback, which therefore receives the new state: true means the menu has
  // just begun to fold.
  pIsFolded = !pIsFolded;
  // The callback may end the menu's screen.
  const auto group = pDisplayGroup;
  if (auto callback = pCallback) callback(pIsFolded);
  if (!pIsFolded && group && !group->isRemoved()) startTimer(kAutoFoldMs, true);
}

void OptionsMenu::startTimer(double ms, bool foldOnly) {
  cancelTimer();
  // Owned by the group: once the screen has taken the menu away the timer never fires.
  pTimer = engine::rt().timers().performWithDelay(
      ms,
      [this, foldOnly] {
        // This timer has fired, so its id is forgotten before toggleOptions calls cancelTimer.
        pTimer = 0;
        // A menu folded by hand in the meantime stays folded.
        if (foldOnly && pIsFolded) return;
        toggleOptions();
      },
      pDisplayGroup);
}

void OptionsMenu::cancelTimer() {
  // The menu can outlive the runtime; then there are no timers to reach and only the id is
  // cleared.
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void OptionsMenu::toggleMusic(OptionsMenuButton& entry) {
  const bool nowOn = !(gConfig ? gConfig->getMusicOn() : true);
  if (gConfig) gConfig->setMusicOn(nowOn);
  if (entry.pOnImage) entry.pOnImage->visible = nowOn;
  if (entry.pOffImage) entry.pOffImage->visible = !nowOn;
  // The setting and the pictures have changed by now, so the switch still works without a sound
  // manager.
  if (!gSoundManager) return;
  if (nowOn)
    gSoundManager->resumeMusic();
  else
    gSoundManager->pauseMusic();
}

// May be called repeatedly, as the destructor calls it again: the missing group ends the second
// run. The tweens are cancelled before the lists are emptied, because their tags are computed from
// the objects' addresses.
void OptionsMenu::destroy() {
  cancelTimer();
  if (!pDisplayGroup) return;
  if (engine::Runtime::hasCurrent()) {
    auto& tweens = engine::rt().tweens();
    for (const auto& entry : pButtons) {
      tweens.cancelTag(tagOf("slide", *entry));
      tweens.cancelTag(tagOf("press", *entry));
    }
    if (pMainButton) tweens.cancelTag(tagOf("press", *pMainButton));
  }
  pDisplayGroup->removeSelf();
  pDisplayGroup.reset();
  pButtons.clear();
  pMainButton.reset();
  pLanguageButtonLabel.reset();
}

}  // namespace pawlette
