#pragma once
// The options store: the build options of the app and the user's own options (language,
// music, voice and text switches), kept in "options.cfg" in the documents folder. The one
// instance is gConfig, built first at start-up because every other service reads it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/buildoptions.h"
#include "engine/system/device.h"

namespace pawlette {

// What the device says about its user: the language of the interface (or the locale) and
// the locale's country, both as the platform reports them ("fr", "GB").
using DeviceLocale = engine::system::DeviceLocale;

// The four user options as "options.cfg" holds them.
struct StoredOptions {
  std::string language;
  bool music = true;
  bool voice = true;
  bool text = true;
};

class Config {
 public:
  explicit Config(const BuildOptions& options, DeviceLocale device = {"en", "US"});

  // Chooses the start-up language from the device, then reads "options.cfg", or writes it
  // on a first run (a missing or unreadable file, or one far larger than any options file),
  // setting pIsFirst. A file whose only fault is its language keeps its switches.
  void init();

  // Writes the whole options file at once; false when it could not be written (the options
  // in memory stay as set).
  bool save();

  const std::string& getLanguage() const { return pLanguage; }
  void setLanguage(std::string code);
  const std::string& getTextLanguage() const { return pTextLanguage; }
  void setTextLanguage(std::string code);
  const std::string& getVoiceLanguage() const { return pVoiceLanguage; }
  void setVoiceLanguage(std::string code);
  void forceLanguage(const std::string& code);

  bool getMusicOn() const { return pMusicOn; }
  void setMusicOn(bool on);
  bool getVoiceOn() const { return pVoiceOn; }
  void setVoiceOn(bool on);
  bool getTextOn() const { return pTextOn; }
  void setTextOn(bool on);

  void setFileName(std::string name) { pFileName = std::move(name); }
  const std::vector<std::string>& getAvailableLanguages() const { return pAvailableLanguages; }

  // The exact text of the options file for these options.
  static std::string format(const StoredOptions& options);
  // Reads the text of an options file; nothing when it is not a complete options file. A
  // language that is not a plain code (the code becomes part of resource paths) reads as
  // empty; the switches still read as they stand.
  static std::optional<StoredOptions> parse(std::string_view text);
  // A plain language code: letters, optionally "-" or "_" and a region part of letters or
  // digits ("en", "pt-BR", "es_419").
  static bool isPlainLanguageCode(std::string_view code);

  std::string pLanguage;
  bool pMusicOn = true;
  bool pVoiceOn = true;
  bool pTextOn = true;
  std::string pTextLanguage;
  std::string pVoiceLanguage;
  std::string pFileName = "options.cfg";
  bool pIsFirst = false;

  std::vector<std::string> pAvailableLanguages;
  std::string pPlatform;
  bool pDebugMode = false;
  bool pEditingMode = false;
  bool pAnalyticsEnabled = false;
  bool pDisableAds = false;
  bool pCameraEnabled = false;
  bool pBackButtonExits = false;

  // The main menu's centre tap hint is still to be shown while this is true; the menu
  // clears it. Memory only, never saved.
  bool pFirstMainMenu = true;

 private:
  std::string deviceCountry_;
};

inline std::unique_ptr<Config> gConfig;

}  // namespace pawlette
