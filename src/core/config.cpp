/*
 * Holds the app's options in memory and mirrors the user's four in a small XML file. The
 * constructor takes the build options and the device's raw language; init then settles a start-up
 * language and lets a readable file override it. Each setter changes memory first and then
 * rewrites the whole file through save. format and parse are two halves of one layout, so an
 * element renamed in one must be renamed in the other.
 */
#include "core/config.h"

#include <algorithm>

#include "core/libs/xmlparser.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

const std::vector<std::string>& defaultLanguages() {
  static const std::vector<std::string> languages = {"en", "es", "pt", "it", "de", "ru"};
  return languages;
}

// Plain ASCII ranges, so the answer does not depend on the C locale and accented letters fail.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* flag(bool on) { return on ? "true" : "false"; }

}  // namespace

// An empty list or platform counts as absent, so pAvailableLanguages always starts with at least
// one code.
Config::Config(const BuildOptions& options, DeviceLocale device)
    : pLanguage(std::move(device.language)),
      pAvailableLanguages(options.availableLanguages && !options.availableLanguages->empty() ? *options.availableLanguages
                                                                                             : defaultLanguages()),
      pPlatform(options.platform && !options.platform->empty() ? *options.platform : "Android"),
      pDebugMode(options.debugMode),
      pEditingMode(options.editingMode),
      pAnalyticsEnabled(options.analyticsEnabled),
      pDisableAds(options.disableAds),
      pCameraEnabled(options.cameraEnabled),
      pBackButtonExits(options.backButtonExits),
      deviceCountry_(std::move(device.country)) {}

void Config::init() {
  const auto available = [this](std::string_view code) {
    return std::find(pAvailableLanguages.begin(), pAvailableLanguages.end(), code) != pAvailableLanguages.end();
  };
  // The order matters: both substitutions come before the check against the list, so their result
  // is checked too. With this build's list, "ca" becomes "es" and stays, while "ja" falls back to
  // "en".
  if (deviceCountry_ == "GB" && available("uk")) pLanguage = "uk";
  if (pLanguage == "ca") pLanguage = "es";
  if (!available(pLanguage)) pLanguage = "en";

  const bool hasPath = engine::Runtime::hasCurrent() && engine::rt().files().pathFor(pFileName, engine::BaseDir::Documents);
  if (!hasPath) save();

  std::optional<StoredOptions> stored;
  if (engine::Runtime::hasCurrent())
    // No real options file comes near the limit; a larger one is damage and counts as none.
    if (auto text = engine::rt().files().read(pFileName, engine::BaseDir::Documents, engine::Files::kRecordLimit))
      stored = parse(*text);
  if (!stored) {
    // A first run, or a file we cannot trust: start from the device's choice, all on.
    pIsFirst = true;
    save();
    return;
  }
  pMusicOn = stored->music;
  pVoiceOn = stored->voice;
  pTextOn = stored->text;
  if (stored->language.empty()) {
    // Only the language was lost: the start-up choice stands in for it, and the file is
    // mended so that the next start reads it whole.
    save();
    return;
  }
  // The saved choice wins over the device's, so a later change of the device language does not
  // alter it.
  pLanguage = stored->language;
}

bool Config::save() {
  // The braces fill StoredOptions by position. Three of its fields are bool, so a swapped pair
  // would still compile and save the wrong switches.
  return XmlParser{}.saveFile(format({pLanguage, pMusicOn, pVoiceOn, pTextOn}), pFileName, engine::BaseDir::Documents);
}

void Config::setLanguage(std::string code) {
  pLanguage = std::move(code);
  // The result of save is dropped here and in the other setters: after a failed write the new
  // value still holds until the app ends.
  save();
}

void Config::setTextLanguage(std::string code) {
  pTextLanguage = std::move(code);
  save();
}

void Config::setVoiceLanguage(std::string code) {
  pVoiceLanguage = std::move(code);
  save();
}

void Config::forceLanguage(const std::string& code) {
  // Each of the three setters saves, so one call writes the file three times.
  setLanguage(code);
  setTextLanguage(code);
  setVoiceLanguage(code);
}

void Config::setMusicOn(bool on) {
  pMusicOn = on;
  save();
}

void Config::setVoiceOn(bool on) {
  pVoiceOn = on;
  save();
}

void Config::setTextOn(bool on) {
  pTextOn = on;
  save();
}

std::string Config::format(const StoredOptions& o) {
  return "<?xml version=\"1.0\"?>\n<config>\n  <language>" + o.language + "</language>\n  <music>" + flag(o.music) +
         "</music>\n  <voice>" + flag(o.voice) + "</voice>\n  <text>" + flag(o.text) + "</text>\n</config>";
}

std::optional<StoredOptions> Config::parse(std::string_view text) {
  auto root = XmlParser{}.parse(text);
  const XmlNode* config = root ? root->child("config") : nullptr;
  if (!config) return std::nullopt;
  const XmlNode* language = config->child("language");
  const XmlNode* music = config->child("music");
  const XmlNode* voice = config->child("voice");
  const XmlNode* textOn = config->child("text");
  // One missing element rejects the whole file. A switch is on only for the exact text "true";
  // "TRUE", "1" or an empty element reads as off.
  if (!language || !music || !voice || !textOn) return std::nullopt;
  StoredOptions options{language->text(), music->text() == "true", voice->text() == "true", textOn->text() == "true"};
  // The language names resource folders, so anything but a plain code is not trusted; the
  // switches do not depend on it.
  if (!isPlainLanguageCode(options.language)) {
    engine::log::write("[CONFIG] - Ignoring the language \"" + options.language + "\" of the options file");
    options.language.clear();
  }
  return options;
}

// Walks the code once with i. For "pt-BR" the letters end at i = 2, the region starts at 3 and i
// ends at 5, a region of 2. Both parts may hold 1 to 8 characters.
bool Config::isPlainLanguageCode(std::string_view code) {
  size_t i = 0;
  while (i < code.size() && isLetter(code[i])) ++i;
  if (i == 0 || i > 8) return false;
  if (i == code.size()) return true;
  if (code[i] != '-' && code[i] != '_') return false;
  const size_t region = ++i;
  while (i < code.size() && (isLetter(code[i]) || isDigit(code[i]))) ++i;
  // Rejects an empty region ("en-") and anything after it: in "zh-Hant-TW" the walk stops at the
  // second "-", short of the end.
  return i == code.size() && i > region && i - region <= 8;
}

}  // namespace pawlette
