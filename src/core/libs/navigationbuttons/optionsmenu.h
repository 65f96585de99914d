#pragma once
// The fold-out options menu of the title screen and the main menu: a button in the top-right
// corner (where the back button stands on the other screens; these two hide it) and a column
// of entries that slides out from under the right edge when the button is tapped. An entry
// acts when it is let go and the menu folds itself 1000 ms later; an unfolded menu left alone
// folds after 5000 ms.
//
// Entries by file name: "languagebutton" (the current language code on it; opens the language
// chooser), "musicon" (the music switch, showing "musicon.png" or "musicoff.png"),
// "parentsarea" (opens "scenes.parentsarea"), "ratebutton" and "sharebutton" (left out on the
// "OEM" platform), and any other name (its picture, no action). A description's own callback
// replaces the entry's action.
//
// The fold timer and the slides end with the menu's display group: a screen that goes while
// the menu is open leaves nothing behind that could run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/display/text.h"
#include "engine/events/events.h"
#include "engine/time/timers.h"

namespace pawlette {

struct OptionsMenuEntry {
  std::string file;
  std::function<void()> callback;
};

// One entry of the column: its picture (two for the music switch), anchored at its right
// edge, with its two places.
class OptionsMenuButton : public engine::Group {
 public:
  std::string pFile;
  double pHiddenX = 0;  // its own width: just beyond the right edge
  double pShownX = 10;
  std::function<void()> pAction;
  engine::ImagePtr pOnImage, pOffImage;  // the music switch only
  bool pFocused = false;
};

class OptionsMenu {
 public:
  static constexpr double kEntryWidth = 129.6, kEntryHeight = 90.9;
  static constexpr double kButtonWidth = 144, kButtonHeight = 101;
  static constexpr double kTop = 60;
  static constexpr double kSlideMs = 300, kSlideStaggerMs = 100;
  static constexpr double kAutoFoldMs = 5000, kFoldAfterUseMs = 1000;
  static constexpr double kSpringBackMs = 1000;
  static constexpr const char* kChooser = "core.libs.navigationbuttons.chooselanguage";

  // Folded, at (content width - gWideScreenCorrection, 60). Direction "down" puts the column
  // below the button; anything else above it.
  explicit OptionsMenu(std::vector<OptionsMenuEntry> entries = {}, std::function<void(bool folded)> foldCallback = {},
                       const std::string& direction = "down");
  ~OptionsMenu();
  OptionsMenu(const OptionsMenu&) = delete;
  OptionsMenu& operator=(const OptionsMenu&) = delete;

  bool onMainButtonTouch(const engine::Event& event);
  bool onOptionTouch(OptionsMenuButton& entry, const engine::Event& event);
  // Folds an unfolded menu, unfolds a folded one; slides in progress turn round from where
  // they are.
  void toggleOptions();
  // Flips the music switch (saved in the options file) and pauses or resumes the music.
  void toggleMusic(OptionsMenuButton& entry);
  // Cancels the fold timer and every slide, and removes the menu's group.
  void destroy();

  engine::GroupPtr pDisplayGroup;
  engine::ImagePtr pMainButton;
  std::vector<std::shared_ptr<OptionsMenuButton>> pButtons;
  bool pIsFolded = true;
  engine::TimerId pTimer = 0;
  std::function<void(bool folded)> pCallback;
  engine::TextPtr pLanguageButtonLabel;

 private:
  std::shared_ptr<OptionsMenuButton> makeEntry(const OptionsMenuEntry& description);
  // The press feel both kinds share; released runs once the press is let go.
  bool pressFeel(engine::DisplayObject& object, bool& focused, const engine::Event& event,
                 const std::function<void()>& released);
  void cancelTimer();
  void startTimer(double ms, bool foldOnly);
  bool mainFocused_ = false;
};

}  // namespace pawlette
