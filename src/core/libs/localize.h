#pragma once
// Translation of the app's texts, in every language of the build at once:
// - interface strings by their source text, from the table "resource/strings.lan" (t);
// - texts inside content XML, from the element's own translation children
//   (getTranslationFromXML);
// - a per-language font substitution for fonts that lack a script (Cyrillic), which every
//   text and widget label of the app goes through.
// The one instance is the global _, made after gConfig, whose language it starts with.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/text.h"
#include "engine/files/files.h"

namespace pawlette {

class XmlNode;

struct FontRule {
  std::string language;
  std::string originalFont;
  std::string replacementFont;
};

class Localize {
 public:
  // Nothing (and a log line) when gConfig does not exist yet: the current language comes
  // from it.
  static std::unique_ptr<Localize> create();

  explicit Localize(std::string currentLanguage);
  ~Localize();
  Localize(const Localize&) = delete;
  Localize& operator=(const Localize&) = delete;

  void setLanguage(std::string code) { pCurrentLanguage = std::move(code); }
  void setDefaultLanguage(std::string code) { pDefaultLanguage = std::move(code); }
  void setPath(engine::BaseDir folder, std::string fileName);

  // Loads the translation table; false (logged) when it cannot be read.
  bool init();

  // The key's text in the language (the current one when none is given), else in the
  // default language, else the key itself.
  std::string t(std::string_view key, std::optional<std::string_view> language = std::nullopt) const;

  // The text of the element's translation children: nothing when it has none; a lone one
  // as it stands; of several, the given language's, else the current, else the default
  // language's (empty texts count as missing), with every "#" made a line break, else "".
  std::optional<std::string> getTranslationFromXML(const XmlNode& element,
                                                   std::optional<std::string_view> language = std::nullopt) const;

  // Of a list of elements, each holding a text under the language code in its id
  // attribute: the current language's text, else the default language's, else "".
  std::string getLangFromXML(const std::vector<const XmlNode*>& list) const;

  // From now on every text goes through the rules: in the rule's language, a text in the
  // rule's original font is made in its replacement font. Texts made with newText and widget
  // labels also get the replacement's size (0.8 times), and keep their font when they read
  // as a number (or, with newText, ask for forceOriginalFont).
  void fontSubstitution(std::vector<FontRule> rules);

  // Applies the rules to the caller's own options, so options used again for further texts
  // keep the replaced font and size and are not scaled twice. True when a rule applied.
  bool applyFontRules(engine::TextOptions& options, bool forceOriginalFont = false) const;

  // Makes a text through the rules (applied to options, as above).
  engine::TextPtr newText(engine::Group* parent, engine::TextOptions& options, bool forceOriginalFont = false) const;

  // The name under which a font is used as it is, whatever the rules say.
  static std::string keepFont(std::string_view fontName) { return "=" + std::string(fontName); }
  // Whether a text reads as a number ("42", " -3.5 ", "0x1F", "1e3").
  static bool readsAsNumber(std::string_view text);

  std::string pDefaultLanguage = "en";
  std::string pCurrentLanguage;
  engine::BaseDir pFilePath = engine::BaseDir::Resource;
  std::string pFileName = "resource/strings.lan";
  std::vector<std::string> pAvailableLanguages;
  // source text -> language code -> text
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> pStrings;

 private:
  const FontRule* ruleFor(std::string_view fontName) const;
  // The options a text is made with: the rules applied to the caller's options, and a font
  // that must stay as it is marked so the engine's hook leaves it.
  engine::TextOptions madeOptions(engine::TextOptions& options, bool forceOriginalFont) const;
  // The font name the engine uses for a requested name.
  std::string substitute(std::string_view fontName) const;

  std::vector<FontRule> rules_;
  bool hooked_ = false;
};

// The localisation object.
inline std::unique_ptr<Localize> _;

}  // namespace pawlette
