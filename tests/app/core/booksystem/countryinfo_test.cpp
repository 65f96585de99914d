// The country table: names by language from its translations file, the id for a country it
// does not know, and an empty table when the file cannot be read.
#include "core/booksystem/countryinfo.h"

#include <gtest/gtest.h>

#include "core/libs/localize.h"
#include "engine/system/log.h"
#include "tests/app/core/booksystem/gamefixture.h"
#include "tests/support/player.h"

namespace {

TEST(CountryTable, NamesByLanguageTheIdWhenUnknownAndNothingFromABadFile) {
  testing_support::Player player;
  testing_support::writeText(player.documents() / "countries.xml",
                             R"~(<countries><country id="peru"><translation lang="en">Peru</translation>)~"
                             R"~(<translation lang="ru">Перу</translation></country>)~"
                             R"~(<country id="chad"><translation lang="fr">Tchad</translation></country></countries>)~");
  pawlette::CountryTable table;
  ASSERT_TRUE(table.load("countries.xml", engine::BaseDir::Documents));
  struct Case {
    const char* language;
    const char* id;
    const char* name;
  };
  const Case cases[] = {{"en", "peru", "Peru"}, {"ru", "peru", "Перу"}, {"en", "chad", "Tchad"}, {"en", "mars", "mars"}};
  for (const auto& c : cases) {
    pawlette::_->setLanguage(c.language);
    EXPECT_EQ(table.getCountryName(c.id), c.name) << c.language << " " << c.id;
  }
  engine::log::Capture log;
  EXPECT_FALSE(table.load("nothere.xml", engine::BaseDir::Documents));
  EXPECT_FALSE(table.has("peru"));
  EXPECT_TRUE(log.contains("No country table in nothere.xml"));
}

}  // namespace
