// The app started on the shipped pack: the nine kept sounds load, the translation table
// answers in every language, and the font names resolve to the mapped fonts.
#include <gtest/gtest.h>

#include <string>

#include "core/ads/oemmanager.h"
#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/display/fonts.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace {

struct PackStartup : ::testing::Test {
  void TearDown() override {
    pawlette::appShutdown();
    engine::fonts::clear();
  }
};

TEST_F(PackStartup, KeptSoundsStringsAndFontsComeFromThePack) {
  testing_support::HeadlessApp app;  // the source tree's data/ as resource folder
  pawlette::coreInit({7});
  auto build = pawlette::BuildOptions::thisBuild();
  build.debugMode = true;
  pawlette::appInit(build);

  ASSERT_TRUE(pawlette::gSoundManager);
  for (const char* id : {"splash", "gamecompleted", "menu", "ingame", "tap", "gameok", "gamewrong", "gamesnap", "flipcard"})
    EXPECT_NE(pawlette::gSoundManager->getHandlerById(id), 0u) << id;

  ASSERT_TRUE(pawlette::_);
  EXPECT_EQ(pawlette::_->t("WELL DONE!", "es"), "¡MUY BIEN!");
  EXPECT_EQ(pawlette::_->t("WELL DONE!", "ru"), "МОЛОДЕЦ!");
  EXPECT_EQ(pawlette::_->t("Language", "la"), "Idioma");

  const auto chelsea = engine::fonts::resolve("ChelseaMarket-Regular");
  const auto neucha = engine::fonts::resolve("Neucha-Regular");
  ASSERT_TRUE(chelsea && neucha);
  EXPECT_EQ(chelsea->filename(), "Comfortaa-Bold.ttf");
  EXPECT_EQ(neucha->filename(), "Andika-Bold.ttf");
}

}  // namespace
