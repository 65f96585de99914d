/*
 * Checks how Config chooses a language from the device on a first run, stores the options in
 * options.cfg, reads them back on a later run and rewrites the file at each setter. Most tests
 * make a HeadlessApp first, because it supplies the documents folder, then build a Config from
 * build options and a device locale and call init(), which does the first reading or writing.
 * Expected file contents come from fileFor and are compared exactly, so a change to the layout
 * Config writes has to be made there as well.
 */
#include "core/config.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tests/support/testing.h"

using pawlette::BuildOptions;
using pawlette::Config;
using pawlette::DeviceLocale;
using testing_support::HeadlessApp;
using testing_support::readText;

namespace {

// The result has seven lines, indents of two spaces and no newline after the closing tag.
// Comparisons are byte for byte, so white space counts.
std::string fileFor(const std::string& language, bool music = true, bool voice = true, bool text = true) {
  auto b = [](bool on) { return on ? "true" : "false"; };
  return "<?xml version=\"1.0\"?>\n<config>\n  <language>" + language + "</language>\n  <music>" + b(music) +
         "</music>\n  <voice>" + b(voice) + "</voice>\n  <text>" + b(text) + "</text>\n</config>";
}

// Splits at newlines and drops them. A text from fileFor gives seven entries, with the language at
// index 2 and music, voice and text at 3 to 5.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct LocaleCase {
  DeviceLocale device;
  std::vector<std::string> available;  // empty: this build's
  const char* language;
};

TEST(Config, FirstRunPicksTheLanguageFromTheDevice) {
  const std::vector<std::string> withUk = {"en", "uk", "es"};
  // A device language the build offers is taken, as es for es-MX. With uk on offer the country GB
  // decides, even for de-GB and although en is on the list too; without it en-GB gives en. A
  // device that matches nothing, as it-IT with the second list, falls back to en.
  const LocaleCase cases[] = {
      {{"fr", "FR"}, {}, "fr"}, {{"ca", "ES"}, {}, "es"},     {{"ja", "JP"}, {}, "en"},
      {{"es", "MX"}, {}, "es"}, {{"en", "GB"}, withUk, "uk"}, {{"de", "GB"}, withUk, "uk"},
      {{"en", "GB"}, {}, "en"}, {{"it", "IT"}, withUk, "en"}, {{"", ""}, {}, "en"},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so that no options.cfg from the row before is found and each init is
    // a first run.
    HeadlessApp app;
    BuildOptions options = BuildOptions::thisBuild();
    if (!c.available.empty()) options.availableLanguages = c.available;
    Config config(options, c.device);
    EXPECT_EQ(config.pLanguage, c.device.language);  // raw until init
    config.init();
    EXPECT_EQ(config.pLanguage, c.language) << c.device.language << "-" << c.device.country;
    EXPECT_TRUE(config.pIsFirst);
    EXPECT_EQ(readText(app.documents / "options.cfg"), fileFor(c.language));
  }
}

TEST(Config, SecondRunReadsTheFileBack) {
  HeadlessApp app;
  Config first(BuildOptions::thisBuild(), {"fr", "FR"});
  first.init();
  first.setMusicOn(false);

  // The device now says German, so the fr read below can only have come from the file. The music
  // switch was stored by the setter itself, with no separate save.
  Config second(BuildOptions::thisBuild(), {"de", "DE"});
  second.init();
  EXPECT_FALSE(second.pIsFirst);
  EXPECT_EQ(second.getLanguage(), "fr");
  EXPECT_FALSE(second.getMusicOn());
  EXPECT_TRUE(second.getVoiceOn());
  EXPECT_TRUE(second.getTextOn());
}

TEST(Config, StoredFiles) {
  struct Case {
    const char* fixture;
    bool first;
    const char* language;
    bool music, voice, text;
    bool rewritten;  // the file then holds exactly the options read
  };
  // The device is Italian in each row, so it as the result means the stored language was not used,
  // while de and ja come from the file. A first run turns all three switches on and writes a new
  // file. Of the files that are read back, only tampered.cfg is rewritten, as its language had to
  // be replaced.
  const Case cases[] = {
      {"readable.cfg", false, "de", false, true, false, false},
      // A well-formed code outside the build's list is kept; only "true" switches on.
      {"foreign.cfg", false, "ja", false, false, true, false},
      {"truncated.cfg", true, "it", true, true, true, true},
      {"empty.cfg", true, "it", true, true, true, true},
      {"incomplete.cfg", true, "it", true, true, true, true},
      // A language that is not a plain code would end up in resource paths: the device's
      // choice stands in for it, and the switches stay as they were.
      {"tampered.cfg", false, "it", false, true, false, true},
  };
  for (const auto& c : cases) {
    HeadlessApp app;
    const std::string stored = readText(testing_support::fixtures() / "options" / c.fixture);
    testing_support::writeText(app.documents / "options.cfg", stored);
    Config config(BuildOptions::thisBuild(), {"it", "IT"});
    config.init();
    SCOPED_TRACE(c.fixture);
    EXPECT_EQ(config.pIsFirst, c.first);
    EXPECT_EQ(config.getLanguage(), c.language);
    EXPECT_EQ(config.getMusicOn(), c.music);
    EXPECT_EQ(config.getVoiceOn(), c.voice);
    EXPECT_EQ(config.getTextOn(), c.text);
    // Where nothing had to be replaced, the stored bytes must still be there: reading alone does
    // not tidy the file.
    EXPECT_EQ(readText(app.documents / "options.cfg"),
              c.rewritten ? fileFor(c.language, c.music, c.voice, c.text) : stored);
  }
}

// No options file comes near a megabyte; a larger one is damage, read no further than that,
// and the start is a first run.
TEST(Config, AFileLargerThanAMegabyteIsAFirstRun) {
  constexpr size_t kMegabyte = size_t{1} << 20;
  // Both sides of the limit: 1048576 bytes are still read as an ordinary file, one byte more is
  // not.
  for (const size_t size : {kMegabyte, kMegabyte + 1}) {
    HeadlessApp app;
    std::string text = fileFor("de", false, true, false);
    // The padding follows the closing tag, so the options stay readable and only the size differs
    // between the two rounds.
    text.resize(size, '\n');
    testing_support::writeText(app.documents / "options.cfg", text);
    Config config(BuildOptions::thisBuild(), {"it", "IT"});
    config.init();
    const bool first = size > kMegabyte;
    EXPECT_EQ(config.pIsFirst, first) << size;
    EXPECT_EQ(config.getLanguage(), first ? "it" : "de") << size;
    // Music is stored as off and a first run has it on, so the switch tells which of the two
    // happened.
    EXPECT_EQ(config.getMusicOn(), first) << size;
  }
}

TEST(Config, EachSetterRewritesOnlyItsLine) {
  HeadlessApp app;
  Config config(BuildOptions::thisBuild(), {"en", "US"});
  config.init();
  const auto path = app.documents / "options.cfg";
  struct Step {
    std::function<void()> set;
    size_t line;  // 0-based
    const char* text;
  };
  // The steps run in order on one Config and build on each other, so the last one finds music off
  // from the first.
  const Step steps[] = {
      {[&] { config.setMusicOn(false); }, 3, "  <music>false</music>"},
      {[&] { config.setVoiceOn(false); }, 4, "  <voice>false</voice>"},
      {[&] { config.setTextOn(false); }, 5, "  <text>false</text>"},
      {[&] { config.setLanguage("ru"); }, 2, "  <language>ru</language>"},
      {[&] { config.setMusicOn(true); }, 3, "  <music>true</music>"},
  };
  for (const auto& step : steps) {
    const auto before = lines(readText(path));
    step.set();
    const auto after = lines(readText(path));
    // Stops the test at any other count, because the loop below indexes both lists up to 6.
    ASSERT_EQ(after.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(after[i], i == step.line ? step.text : before[i]) << step.text;
  }
  EXPECT_EQ(readText(path), fileFor("ru", true, false, false));
  // The text and voice languages are memory only; saving them leaves the file as it was.
  config.forceLanguage("pt");
  // forceLanguage moves the text and voice languages along with the main one, and only the main
  // one shows in the file.
  EXPECT_EQ(config.getTextLanguage(), "pt");
  EXPECT_EQ(config.getVoiceLanguage(), "pt");
  EXPECT_EQ(readText(path), fileFor("pt", true, false, false));
}

TEST(Config, BuildOptionsAndDefaults) {
  // No init() here: these are the values the constructor leaves, before a file is read or written.
  Config thisBuild(BuildOptions::thisBuild());
  EXPECT_EQ(thisBuild.pPlatform, "OEM");
  EXPECT_TRUE(thisBuild.pDisableAds);
  EXPECT_EQ(thisBuild.getAvailableLanguages().size(), 8u);

  Config defaults(BuildOptions{});
  EXPECT_EQ(defaults.pPlatform, "Android");
  EXPECT_EQ(defaults.getAvailableLanguages(), (std::vector<std::string>{"en", "es", "pt", "it", "de", "ru"}));
  EXPECT_FALSE(defaults.pDebugMode);
  EXPECT_FALSE(defaults.pIsFirst);
  EXPECT_EQ(defaults.pFileName, "options.cfg");
}

TEST(Config, PlainLanguageCodes) {
  // One further part may follow the language, after a hyphen or an underscore; two, as in en-US-x,
  // are refused.
  for (const char* ok : {"en", "pt-BR", "es_419", "zh-Hant"}) EXPECT_TRUE(Config::isPlainLanguageCode(ok)) << ok;
  // The last code checks that the whole string is matched, a newline at its end included.
  for (const char* bad : {"", "../x", "en/", "e n", "en-", "-en", "en-US-x", "1en", "en\n"})
    EXPECT_FALSE(Config::isPlainLanguageCode(bad)) << bad;
}

TEST(Config, UnwritableFileKeepsOptionsInMemory) {
  HeadlessApp app;
  Config config(BuildOptions::thisBuild(), {"en", "US"});
  // Set before init(), which makes the first write. The name leads out of the documents folder,
  // and the last check shows that nothing was written there.
  config.setFileName("../options.cfg");
  config.init();
  EXPECT_TRUE(config.pIsFirst);
  config.setMusicOn(false);
  EXPECT_FALSE(config.getMusicOn());
  EXPECT_FALSE(std::filesystem::exists(app.documents.path().parent_path() / "options.cfg"));
}

}  // namespace
