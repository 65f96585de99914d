/*
 * Looks up texts by language and makes text objects under per-language font rules. init fills
 * pStrings, which t reads, while the two XML lookups work straight from the nodes they are given.
 * fontSubstitution stores the rules and installs two engine hooks that call back into this object,
 * so the destructor has to take them out. newText and the widget hook share madeOptions, which
 * handles font and size; the font hook goes through substitute, which sees a name only and cannot
 * change the size.
 */
#include "core/libs/localize.h"

#include "core/config.h"
#include "core/libs/xmlparser.h"
#include "engine/display/fonts.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// An empty translation is passed over rather than ending the search, so a later one with the same
// lang can still answer. The result is a view, not a copy.
std::optional<std::string_view> textFor(const std::vector<const XmlNode*>& translations, std::string_view language) {
  for (const XmlNode* t : translations)
    if (t->attr("lang") == language && !t->text().empty()) return t->text();
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Localize> Localize::create() {
  if (!gConfig) {
    engine::log::write("[LOCALIZE MODULE] - ERROR: Necessary dependency not defined: CONFIG");
    return nullptr;
  }
  return std::make_unique<Localize>(gConfig->getLanguage());
}

Localize::Localize(std::string currentLanguage) : pCurrentLanguage(std::move(currentLanguage)) {}

// The hooks hold this, so leaving them installed would let the engine call a destroyed object. An
// instance that never installed them must not clear them, hence the flag.
Localize::~Localize() {
  if (!hooked_) return;
  engine::fonts::setSubstitution({});
  engine::setWidgetTextRule({});
}

void Localize::setPath(engine::BaseDir folder, std::string fileName) {
  pFilePath = folder;
  pFileName = std::move(fileName);
}

// pStrings is not cleared first: loading a second table through setPath and init adds its new keys
// and leaves those already present as they were.
bool Localize::init() {
  auto root = XmlParser{}.loadFile(pFileName, pFilePath);
  const XmlNode* strings = root ? root->child("strings") : nullptr;
  if (!strings) {
    engine::log::write("[LOCALIZE MODULE] - Cannot read the translation table " + pFileName);
    return false;
  }
  // The fallback is read at load time, so a setDefaultLanguage call after init does not change
  // which language the source texts were filed under.
  const std::string source = strings->attr("originallanguage").value_or(pDefaultLanguage);
  for (const XmlNode* entry : strings->children("string")) {
    const XmlNode* original = entry->child("original");
    if (!original) continue;
    const std::string& key = original->text();
    if (pStrings.count(key)) continue;  // the first entry of a source text wins
    auto& texts = pStrings[key];
    // Stored before the translations are read, so a translation for the source language itself
    // replaces this text, or removes it when left empty.
    texts[source] = key;
    if (const XmlNode* translations = entry->child("translations"))
      for (const XmlNode* t : translations->children("translation")) {
        auto lang = t->attr("lang");
        if (!lang) continue;
        // A translation left empty leaves that language without a text, so t() falls back
        // to the default language instead of showing a blank label.
        if (t->value())
          texts[*lang] = *t->value();
        else
          texts.erase(*lang);
      }
  }
  return true;
}

// A language passed in does not fall back to the current one. With texts for "en" and "de",
// current "de" and default "en", asking for "fr" gives the "en" text.
std::string Localize::t(std::string_view key, std::optional<std::string_view> language) const {
  auto entry = pStrings.find(key);
  if (entry == pStrings.end()) return std::string(key);
  const auto& texts = entry->second;
  if (auto it = texts.find(language.value_or(pCurrentLanguage)); it != texts.end()) return it->second;
  if (auto it = texts.find(pDefaultLanguage); it != texts.end()) return it->second;
  return std::string(key);
}

std::optional<std::string> Localize::getTranslationFromXML(const XmlNode& element,
                                                           std::optional<std::string_view> language) const {
  const auto translations = element.children("translation");
  if (translations.empty()) return std::nullopt;
  if (translations.size() == 1) return translations.front()->text();
  std::optional<std::string_view> chosen = language ? textFor(translations, *language) : std::nullopt;
  if (!chosen) chosen = textFor(translations, pCurrentLanguage);
  if (!chosen) chosen = textFor(translations, pDefaultLanguage);
  // An empty string here means that translations exist but none is usable, which the caller can
  // tell from the nullopt for an element without any.
  if (!chosen) return std::string();
  std::string text(*chosen);
  for (char& c : text)
    if (c == '#') c = '\n';
  return text;
}

std::string Localize::getLangFromXML(const std::vector<const XmlNode*>& list) const {
  std::map<std::string, std::string, std::less<>> byLanguage;
  // emplace keeps the first text of a repeated id. Unlike in textFor, an empty text counts as
  // found and stops the fallback.
  for (const XmlNode* element : list)
    if (auto id = element->attr("id")) byLanguage.emplace(*id, element->text());
  if (auto it = byLanguage.find(pCurrentLanguage); it != byLanguage.end()) return it->second;
  if (auto it = byLanguage.find(pDefaultLanguage); it != byLanguage.end()) return it->second;
  return {};
}

void Localize::fontSubstitution(std::vector<FontRule> rules) {
  rules_ = std::move(rules);
  engine::fonts::setSubstitution([this](std::string_view fontName) { return substitute(fontName); });
  // Widget labels are made by the engine, not by newText: they take the same rules, size
  // included, through the engine's widget text rule.
  engine::setWidgetTextRule([this](engine::TextOptions& options) { options = madeOptions(options, false); });
  hooked_ = true;
}

// The current language is compared on each call, so setLanguage affects the next text made without
// reinstalling the hooks. The first matching rule wins.
const FontRule* Localize::ruleFor(std::string_view fontName) const {
  for (const auto& rule : rules_)
    if (rule.language == pCurrentLanguage && rule.originalFont == fontName) return &rule;
  return nullptr;
}

std::string Localize::substitute(std::string_view fontName) const {
  // The mark set by keepFont: "=Name" comes out as "Name" without any rule being consulted.
  if (!fontName.empty() && fontName.front() == '=') return std::string(fontName.substr(1));
  const FontRule* rule = ruleFor(fontName);
  return rule ? rule->replacementFont : std::string(fontName);
}

bool Localize::applyFontRules(engine::TextOptions& options, bool forceOriginalFont) const {
  if (forceOriginalFont || readsAsNumber(options.text)) return false;
  const FontRule* rule = ruleFor(options.font);
  if (!rule) return false;
  options.font = rule->replacementFont;
  // A size of 40 becomes 32. This changes the caller's object.
  options.fontSize *= 0.8;
  return true;
}

engine::TextOptions Localize::madeOptions(engine::TextOptions& options, bool forceOriginalFont) const {
  const bool keep = forceOriginalFont || readsAsNumber(options.text);
  applyFontRules(options, forceOriginalFont);
  // The mark goes on a copy, so in newText the caller's options keep the plain font name and a
  // later, non-numeric text made from them can still be substituted.
  engine::TextOptions made = options;
  // The engine's hook would swap the font by name alone; these texts keep theirs.
  if (keep && ruleFor(made.font)) made.font = keepFont(made.font);
  return made;
}

engine::TextPtr Localize::newText(engine::Group* parent, engine::TextOptions& options, bool forceOriginalFont) const {
  return engine::Text::create(parent, madeOptions(options, forceOriginalFont));
}

// Works on a shrinking view, then scans with an index. " -3.5 " is trimmed to "-3.5", loses its
// sign, counts the digits 3 and 5, and ends with i at 3, the full length. "5." and ".5" pass,
// while "." has no digit and fails.
bool Localize::readsAsNumber(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  // The size test demands a digit after the prefix: a bare "0x" drops to the decimal scan, which
  // stops at the x and fails.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    for (char c : s)
      if (!isHex(c)) return false;
    return true;
  }
  size_t i = 0, digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    const size_t expStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    if (i == expStart) return false;
  }
  // Anything left over, as in "12 kg", makes it plain text.
  return i == s.size();
}

}  // namespace pawlette
