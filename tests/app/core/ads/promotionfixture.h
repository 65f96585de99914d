#pragma once
// The app on the shipped pack with the promotion's network pointed at the loopback HTTPS
// test server: the app's HTTP client trusts only the server's test authority and reaches
// nothing but loopback, and the endpoint's host is the server's. The promotion modules are
// then started by the test itself, on the platform it sets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ads/adservices.h"
#include "core/ads/crosspromotion.h"
#include "core/appinit.h"
#include "core/config.h"
#include "core/coreinit.h"
#include "core/libs/crossselling/remotefiles.h"
#include "engine/system/log.h"
#include "scenes/scenes.h"
#include "tests/support/httpsserver.h"
#include "tests/support/testing.h"

namespace promotion_test {

// A picture that decodes: one of the pack's own.
inline std::string pictureBytes() {
  return testing_support::readText(std::filesystem::path(PAWLETTE_SOURCE_DATA_DIR) / "resource/common/closebutton.png");
}

// One `app` of a remote list; empty parts are left out.
struct ListApp {
  std::string id;
  std::string bundle;
  std::string banner;  // the banner's address
  std::string bannerActive = "1";
  std::string icon;    // the icon's address
  std::string iconActive = "1";
  std::string storeElement = "googleplayurl";
  std::string link = "https://play.example/store/app";
  std::string title;   // the English title
};

inline std::string appList(const std::vector<ListApp>& apps) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<moreapps>\n";
  for (const auto& a : apps) {
    xml += "<app id=\"" + a.id + "\">";
    if (!a.bundle.empty()) xml += "<appbundleid>" + a.bundle + "</appbundleid>";
    if (!a.title.empty()) xml += "<title><translation lang=\"en\">" + a.title + "</translation></title>";
    if (!a.icon.empty()) xml += "<icon active=\"" + a.iconActive + "\">" + a.icon + "</icon>";
    if (!a.banner.empty()) xml += "<banner active=\"" + a.bannerActive + "\">" + a.banner + "</banner>";
    if (!a.storeElement.empty()) xml += "<" + a.storeElement + ">" + a.link + "</" + a.storeElement + ">";
    xml += "</app>\n";
  }
  return xml + "</moreapps>\n";
}

inline std::string flagsFor(const std::string& store, const std::string& value) {
  return "{\"descriptors\": {\"com.quillbeam.pawlette\": {\"" + store + "_crosspromotion_enabled\": " + value +
         ", \"" + store + "_ads_enabled\": true}}}";
}

// The app as the program starts it in this build (debug logging on), on the shipped pack
// unless the options name another.
inline std::unique_ptr<testing_support::HeadlessApp> startThisBuild(engine::RuntimeOptions options) {
  auto app = std::make_unique<testing_support::HeadlessApp>(std::move(options));
  pawlette::registerAppScenes();
  pawlette::coreInit({7});
  auto build = pawlette::BuildOptions::thisBuild();
  build.debugMode = true;
  pawlette::appInit(build);
  return app;
}

struct PromotionTest : ::testing::Test {
  testing_support::HttpsServer server;
  // The temporary folder outlives each run, as the system's does.
  testing_support::TempDir temporary;
  std::unique_ptr<testing_support::HeadlessApp> app;
  engine::Runtime* rt = nullptr;
  engine::log::Capture logs;
  std::vector<pawlette::AdEvent> events;
  engine::Video video = engine::Video::None;  // Offscreen for shots
  std::string savedHost = pawlette::gPromotionHost;

  void SetUp() override {
    ASSERT_TRUE(server.running()) << "the loopback HTTPS server did not start";
    start();
  }
  void TearDown() override {
    pawlette::appShutdown();
    app.reset();
    pawlette::gPromotionHost = savedHost;
  }

  // The app in the OEM configuration, then given the test's client and host.
  void start(const std::string& platform = "android", engine::ScreenSize screen = {1334, 750}) {
    engine::RuntimeOptions o;
    o.screen = screen;
    o.video = video;
    o.temporary = temporary.path();
    app = startThisBuild(o);
    rt = app->runtime.get();
    // As a store build with ads would have it (the ad manager itself stays the null one).
    pawlette::gConfig->pPlatform = platform;
    pawlette::gConfig->pDisableAds = false;
    useTestNetwork();
  }
  void useTestNetwork() {
    pawlette::gHttpClient = std::make_unique<engine::net::HttpClient>(testing_support::HttpsServer::clientOptions());
    pawlette::gHttpClient->pollEachFrame(*rt);
    pawlette::gPromotionHost = server.host();
  }
  void restart(const std::string& platform = "android") {
    pawlette::appShutdown();
    app.reset();
    events.clear();
    start(platform);
  }

  // Lets the network and the frames run until nothing is on the wire after a frame, or the
  // condition holds; a bounded number of rounds, each one frame of the app's time.
  bool settleAll(const std::function<bool()>& done = {}) {
    for (int round = 0; round < 60; ++round) {
      if (done && done()) return true;
      if (!testing_support::settle(*pawlette::gHttpClient)) return false;
      rt->frame();
      if (!done && pawlette::gHttpClient->pending() == 0) return true;
    }
    return done ? done() : false;
  }

  void startCrossPromotion() {
    pawlette::crosspromotion::init([this](const pawlette::AdEvent& e) { events.push_back(e); });
    ASSERT_TRUE(settleAll());
  }

  std::vector<std::string> phases() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.phase + (e.id.empty() ? "" : ":" + e.id));
    return out;
  }
  std::filesystem::path cached(const std::string& name) const {
    return rt->files().root(engine::BaseDir::Temporary) / name;
  }
  int requestsFor(const std::string& path) const {
    int n = 0;
    for (const auto& r : server.requests()) n += r == path;
    return n;
  }
};

}  // namespace promotion_test
