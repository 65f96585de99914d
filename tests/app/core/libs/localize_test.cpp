/*
 * Exercises Localize from four sides: text looked up in a table file, translations picked out of
 * XML, font substitution per language, and creation from the global config. Table tests go through
 * Loaded, which starts a headless runtime, gives the table's path and calls init before the first
 * lookup with t. The XML and plain font-rule tests build a Localize directly and need no runtime.
 * The hook tests check that a live Localize also changes the fonts the engine resolves for texts
 * and button labels it makes itself.
 */
#include "core/libs/localize.h"

#include <gtest/gtest.h>

#include "core/config.h"
#include "core/libs/xmlparser.h"
#include "engine/display/fonts.h"
#include "engine/widgets/pushbutton.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::Localize;
using pawlette::XmlParser;

namespace {

// Member order matters: app is declared before l, so the runtime with the fixture folder exists
// when init reads the table, and it outlives l on destruction.
struct Loaded {
  testing_support::HeadlessApp app{[] {
    engine::RuntimeOptions o;
    o.resources = testing_support::fixtures() / "localize";
    return o;
  }()};
  Localize l{"en"};
  // The path has to be set before init, which reads the file. A failed init marks the test as
  // failed but does not stop it, because an EXPECT in a constructor cannot abort the caller.
  explicit Loaded(const char* file = "strings.lan") {
    l.setPath(engine::BaseDir::Resource, file);
    EXPECT_TRUE(l.init());
  }
};

TEST(Localize, TranslationTable) {
  Loaded loaded;
  Localize& l = loaded.l;
  struct Case {
    const char* current;
    const char* key;
    std::optional<std::string_view> language;
    const char* text;
  };
  // Columns are the current language, the key, an optional explicit language and the expected
  // text. A key with no usable translation comes back as itself, so a missing entry still shows
  // readable words.
  const Case cases[] = {
      {"es", "Language", std::nullopt, "Idioma"},  // the first entry of a source text wins
      {"ru", "Language", std::nullopt, "Язык"},
      {"la", "Language", std::nullopt, "Language"},  // no Latin: the English source text
      {"es", "Language", "fr", "Langue"},            // an explicit language beats the current one
      {"es", "Not in the table", std::nullopt, "Not in the table"},
      {"es", "WELL DONE!", std::nullopt, "¡MUY BIEN!"},
      {"de", "Two\nlines", std::nullopt, "Zwei Zeilen"},  // a line break is part of the key
      {"de", "Two lines", std::nullopt, "Two lines"},
      // A translation left empty is no translation: the text falls back, never shows blank.
      {"es", "Not yet translated", std::nullopt, "Not yet translated"},
      {"ru", "Not yet translated", std::nullopt, "Not yet translated"},
      {"fr", "Not yet translated", std::nullopt, "Pas encore traduit"},
  };
  for (const auto& c : cases) {
    // One Localize serves all the rows, so the current language is set anew each time; otherwise a
    // row would depend on the one before it.
    l.setLanguage(c.current);
    EXPECT_EQ(l.t(c.key, c.language), c.text) << c.current << " " << c.key;
  }
}

// The source text here is Spanish, which tells the two fallbacks apart: German is missing and
// gives the English "Hello", not the key "Hola".
TEST(Localize, SingleStringAndOtherSourceLanguage) {
  Loaded loaded("single.lan");
  Localize& l = loaded.l;
  EXPECT_EQ(l.t("Hola", "es"), "Hola");
  EXPECT_EQ(l.t("Hola", "en"), "Hello");
  EXPECT_EQ(l.t("Hola", "de"), "Hello");  // default language
}

TEST(Localize, MissingTableLeavesKeys) {
  Loaded loaded("strings.lan");
  // Loaded is here only for its runtime, which resolves the resource folder. The object under test
  // is a second Localize whose table does not exist.
  Localize missing("es");
  missing.setPath(engine::BaseDir::Resource, "nothing.lan");
  // The capture has to be in place before init, or the message logged during the failure would be
  // missed.
  engine::log::Capture log;
  EXPECT_FALSE(missing.init());
  EXPECT_TRUE(log.contains("[LOCALIZE MODULE]"));
  EXPECT_EQ(missing.t("Language"), "Language");
}

TEST(Localize, TranslationFromXml) {
  XmlParser p;
  struct Case {
    const char* xml;
    const char* current;
    std::optional<std::string_view> language;
    std::optional<std::string> text;
  };
  const char* one = "<e><translation lang=\"fr\">Un#deux</translation></e>";
  const char* two = "<e><translation lang=\"en\">One#two</translation><translation lang=\"es\">Uno#dos</translation></e>";
  const char* emptyEs = "<e><translation lang=\"en\">One</translation><translation lang=\"es\"></translation></e>";
  // Neither French nor Italian is asked for, and there is no English to fall back on. The result
  // is an empty string, unlike "<e/>", which has no translation at all and gives no value.
  const char* neither = "<e><translation lang=\"fr\">Un</translation><translation lang=\"it\">Uno</translation></e>";
  // With several translations the search goes from the explicit language to the current one and
  // then to English: asking for "ru" while "es" is current gives the Spanish text. A "#" in the
  // chosen text becomes a line break, while a lone translation keeps it. An empty Spanish entry
  // counts as missing and gives "One".
  const Case cases[] = {
      {"<e/>", "es", std::nullopt, std::nullopt},
      {one, "es", std::nullopt, "Un#deux"},  // a lone translation as it stands
      {two, "de", std::nullopt, "One\ntwo"},
      {two, "es", std::nullopt, "Uno\ndos"},
      {two, "de", "es", "Uno\ndos"},
      {two, "es", "ru", "Uno\ndos"},
      {emptyEs, "es", std::nullopt, "One"},
      {neither, "de", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // A new Localize per row sets the current language through its constructor; no table is
    // loaded, since these translations come from the XML alone.
    Localize l(c.current);
    auto root = p.ParseXmlText(c.xml);
    EXPECT_EQ(l.getTranslationFromXML(*root->child("e"), c.language), c.text) << c.xml << " " << c.current;
  }
}

TEST(Localize, LanguageFromAList) {
  auto root = XmlParser{}.ParseXmlText("<l><t id=\"en\">Cat</t><t id=\"es\">Gato</t></l>");
  // The id attribute names the language in this form. "de" has no entry and gets the English
  // "Cat"; an empty list gives an empty string and not a failure.
  const auto list = root->child("l")->children("t");
  EXPECT_EQ(Localize("es").getLangFromXML(list), "Gato");
  EXPECT_EQ(Localize("de").getLangFromXML(list), "Cat");
  EXPECT_EQ(Localize("de").getLangFromXML({}), "");
}

TEST(Localize, FontSubstitutionTable) {
  Localize l("ru");
  // A rule reads as language, font asked for, font used instead. It applies only while that
  // language is current.
  l.fontSubstitution({{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}});
  struct Case {
    const char* language;
    const char* text;
    const char* font;
    bool force;
    const char* madeFont;
    double madeSize;
  };
  // A swap also shrinks the text to four fifths, 40 to 32. Text that is wholly a number keeps its
  // font and size, with surrounding spaces, sign and exponent allowed; "4 2" is not one number, so
  // it is swapped. Force keeps the font even for words.
  const Case cases[] = {
      {"ru", "Привет", "ChelseaMarket-Regular", false, "Neucha-Regular", 32},
      {"ru", "42", "ChelseaMarket-Regular", false, "ChelseaMarket-Regular", 40},
      {"ru", " -1.5e2 ", "ChelseaMarket-Regular", false, "ChelseaMarket-Regular", 40},
      {"ru", "4 2", "ChelseaMarket-Regular", false, "Neucha-Regular", 32},
      {"ru", "Русский", "ChelseaMarket-Regular", true, "ChelseaMarket-Regular", 40},
      {"ru", "Hi", "Other", false, "Other", 40},
      {"en", "Hi", "ChelseaMarket-Regular", false, "ChelseaMarket-Regular", 40},
  };
  for (const auto& c : cases) {
    l.setLanguage(c.language);
    // applyFontRules changes the options in place, so each row needs fresh ones starting at size
    // 40.
    engine::TextOptions options{.text = c.text, .font = c.font, .fontSize = 40};
    l.applyFontRules(options, c.force);
    EXPECT_EQ(options.font, c.madeFont) << c.language << " " << c.text;
    EXPECT_DOUBLE_EQ(options.fontSize, c.madeSize) << c.language << " " << c.text;
  }
}

TEST(Localize, OptionsUsedTwiceAreScaledOnce) {
  Localize l("ru");
  l.fontSubstitution({{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}});
  engine::TextOptions options{.text = "Да", .font = "ChelseaMarket-Regular", .fontSize = 40};
  EXPECT_TRUE(l.applyFontRules(options));
  // The options now name Neucha-Regular, which no rule replaces, so the second call reports no
  // change. Scaling again would give 25.6.
  EXPECT_FALSE(l.applyFontRules(options));
  EXPECT_EQ(options.font, "Neucha-Regular");
  EXPECT_DOUBLE_EQ(options.fontSize, 32);
}

TEST(Localize, EveryTextGoesThroughTheEngineHook) {
  testing_support::HeadlessApp app;
  {
    // The inner block ends the life of l while the runtime is still up, so the check after it sees
    // whether the hook was taken away.
    Localize l("ru");
    l.fontSubstitution({{"ru", "ChelseaMarket-Regular", "Neucha-Regular"}});
    // Widget labels and any other text resolve their font through the hook.
    EXPECT_EQ(engine::fonts::substitute("ChelseaMarket-Regular"), "Neucha-Regular");
    EXPECT_EQ(engine::fonts::substitute("Other"), "Other");

    engine::TextOptions number{.text = "42", .font = "ChelseaMarket-Regular", .fontSize = 40};
    auto made = l.newText(nullptr, number);
    // The hook gets a font name and not the text, and it would swap the plain name. The made text
    // must therefore carry a font name that still resolves to the original, which is why the check
    // goes through substitute.
    EXPECT_EQ(engine::fonts::substitute(made->options().font), "ChelseaMarket-Regular");
    EXPECT_DOUBLE_EQ(made->options().fontSize, 40);

    engine::TextOptions word{.text = "Кот", .font = "ChelseaMarket-Regular", .fontSize = 40};
    made = l.newText(nullptr, word);
    EXPECT_EQ(engine::fonts::substitute(made->options().font), "Neucha-Regular");
    EXPECT_DOUBLE_EQ(made->options().fontSize, 32);

    // Widget labels are made by the engine and take the same rules, size included.
    engine::PushButtonOptions button{.label = "Играть", .font = "ChelseaMarket-Regular", .fontSize = 40};
    auto label = engine::PushButton::create(nullptr, button)->labelText();
    EXPECT_EQ(engine::fonts::substitute(label->options().font), "Neucha-Regular");
    EXPECT_DOUBLE_EQ(label->options().fontSize, 32);
    // The same options with a numeric label show that the rule is decided per label text and not
    // per button.
    button.label = "42";
    label = engine::PushButton::create(nullptr, button)->labelText();
    EXPECT_EQ(engine::fonts::substitute(label->options().font), "ChelseaMarket-Regular");
    EXPECT_DOUBLE_EQ(label->options().fontSize, 40);

    // The installed hook follows the current language: English has no rule, so the same name now
    // resolves to itself.
    l.setLanguage("en");
    EXPECT_EQ(engine::fonts::substitute("ChelseaMarket-Regular"), "ChelseaMarket-Regular");
  }
  // Gone with its object.
  EXPECT_EQ(engine::fonts::substitute("ChelseaMarket-Regular"), "ChelseaMarket-Regular");
}

TEST(Localize, NeedsTheOptionsStoreFirst) {
  // The config is a global shared between tests, so it is cleared first to make sure create finds
  // none.
  pawlette::gConfig.reset();
  engine::log::Capture log;
  EXPECT_EQ(Localize::create(), nullptr);
  EXPECT_TRUE(log.contains("[LOCALIZE MODULE] - ERROR: Necessary dependency not defined: CONFIG"));

  // With a config in place create succeeds and takes its language from it, here "fr" from the
  // device locale.
  pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild(), pawlette::DeviceLocale{"fr", "FR"});
  auto l = Localize::create();
  ASSERT_TRUE(l);
  EXPECT_EQ(l->pCurrentLanguage, "fr");
  // The global is cleared again so that later tests do not inherit a French config.
  pawlette::gConfig.reset();
}

}  // namespace
