/*
 * Starts the data services twice over one documents folder to show that what the first run saves
 * decides how the second begins. run() builds a headless app, calls appInit, hands control to the
 * lambda the test stored in check, then shuts down, so the lambda sees the services live. LC_ALL
 * is forced to French beforehand, because the first run takes its language from the locale.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "core/ads/oemmanager.h"
#include "core/appinit.h"
#include "core/config.h"
#include "core/libs/localize.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "core/soundmanager.h"
#include "core/usersmanagement/progressmanager.h"
#include "engine/display/fonts.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace {

// The data services of start-up, over two runs sharing one documents folder.
struct StartupServices : ::testing::Test {
  void SetUp() override {
    const char* old = std::getenv("LC_ALL");
    // Copied at once, since setenv may invalidate the pointer getenv returned; hadLocale tells an
    // unset variable from an empty one.
    if (old) savedLocale = old;
    hadLocale = old != nullptr;
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
  }
  void TearDown() override {
    if (hadLocale)
      ::setenv("LC_ALL", savedLocale.c_str(), 1);
    else
      ::unsetenv("LC_ALL");
    // run() has already shut down by now, so appShutdown must accept a repeated call.
    pawlette::appShutdown();
  }
  void run() {
    engine::RuntimeOptions options;
    options.documents = documents.path();
    testing_support::HeadlessApp app(options);
    auto build = pawlette::BuildOptions::thisBuild();
    build.debugMode = true;
    pawlette::appInit(build);
    check();
    pawlette::appShutdown();
  }
  std::function<void()> check;
  testing_support::TempDir documents;
  std::string savedLocale;
  bool hadLocale = false;
};

TEST_F(StartupServices, FirstRunWritesTheOptionsAndTheSecondReadsThem) {
  check = [&] {
    ASSERT_TRUE(pawlette::gConfig);
    EXPECT_EQ(pawlette::gConfig->getLanguage(), "fr");
    EXPECT_TRUE(pawlette::gConfig->pIsFirst);
    ASSERT_TRUE(pawlette::_);
    EXPECT_EQ(pawlette::_->pCurrentLanguage, "fr");
    ASSERT_TRUE(pawlette::gProgressManager);
    EXPECT_TRUE(pawlette::gProgressManager->pData());
    EXPECT_TRUE(std::filesystem::exists(documents / "progress.json"));
    EXPECT_EQ(testing_support::readText(documents / "options.cfg"),
              "<?xml version=\"1.0\"?>\n<config>\n  <language>fr</language>\n  <music>true</music>\n"
              "  <voice>true</voice>\n  <text>true</text>\n</config>");
    // Differs from the locale's "fr", so reading "ru" back in the second run proves that the saved
    // options win over the environment.
    pawlette::gConfig->setLanguage("ru");
    pawlette::gProgressManager->completeGame(1, 1, 3);
  };
  run();

  check = [&] {
    EXPECT_FALSE(pawlette::gConfig->pIsFirst);
    EXPECT_EQ(pawlette::gConfig->getLanguage(), "ru");
    EXPECT_EQ(pawlette::_->pCurrentLanguage, "ru");
    EXPECT_EQ(engine::fonts::substitute("ChelseaMarket-Regular"), "Neucha-Regular");
    EXPECT_EQ(pawlette::gProgressManager->getLastUnlockedDoor(1), 2);
  };
  run();
}

}  // namespace
