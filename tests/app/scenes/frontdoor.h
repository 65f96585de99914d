#pragma once
// The app started as the program starts it (core and app initialisation on the shipped pack,
// every app scene registered), for the screens from the splash to the building. Scenes the
// test names are plain stand-ins that count how often they were entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/navigationbuttons/backbutton.h"
#include "scenes/scenes.h"
#include "tests/support/testing.h"

namespace frontdoor {

struct Start {
  engine::ScreenSize screen{1334, 750};
  // The options file found at start; empty: none, a first run.
  std::string options;
  std::filesystem::path resources;  // empty: the shipped pack
  engine::Video video = engine::Video::None;
  uint32_t seed = 7;
};

// A later run in language: a readable options file with everything on.
inline std::string laterRun(const std::string& language = "en") {
  return pawlette::Config::format({language, true, true, true});
}

struct FrontDoorTest : ::testing::Test {
  std::unique_ptr<testing_support::HeadlessApp> app;
  engine::Runtime* rt = nullptr;
  std::map<std::string, int> entered;

  void start(const Start& s = {}) {
    engine::RuntimeOptions o;
    o.screen = s.screen;
    o.video = s.video;
    o.resources = s.resources;
    app = std::make_unique<testing_support::HeadlessApp>(o);
    rt = app->runtime.get();
    if (!s.options.empty()) testing_support::writeText(app->documents / "options.cfg", s.options);
    pawlette::registerAppScenes();
    pawlette::coreInit({s.seed});
    auto build = pawlette::BuildOptions::thisBuild();
    build.debugMode = true;
    pawlette::appInit(build);
  }
  // Replaces (or adds) the scene with a plain one that counts its entries.
  void standIn(const std::string& name) {
    rt->scenes().registerScene(name, [this, name] {
      ++entered[name];
      return std::make_unique<engine::Scene>();
    });
  }
  void TearDown() override {
    pawlette::appShutdown();
    app.reset();
    entered.clear();
  }
  void go(const std::string& scene) { pawlette::gotoScene(scene, pawlette::SceneParams{}, 0); }
  template <class S>
  S* current() {
    return dynamic_cast<S*>(rt->scenes().current());
  }
  bool backButtonShown() const {
    return pawlette::gBackButton && pawlette::gBackButton->pDisplayGroup && pawlette::gBackButton->pDisplayGroup->visible;
  }
};

inline engine::Point centre(const engine::DisplayObject& obj) {
  const auto b = obj.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace frontdoor
