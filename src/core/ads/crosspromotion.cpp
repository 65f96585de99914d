/*
 * Walks a chain of downloads, from flags file to app list to pictures, and hands finished banners
 * to the popup. Each answer handler clears the request id and starts the next step, so a failure
 * simply leaves the chain where it stopped. All steps share one static state, and the listener
 * hears "init" before the first "loaded". Banners become showable one by one, while later pictures
 * may still be on their way.
 */
#include "core/ads/crosspromotion.h"

#include <nlohmann/json.hpp>

#include "core/appinit.h"
#include "core/config.h"
#include "core/libs/crossselling/remotefiles.h"
#include "core/libs/crossselling/singlebannerpopup.h"
#include "core/libs/crossselling/storelink.h"
#include "core/libs/tablehelper.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette::crosspromotion {
namespace {

struct State {
  AdListener listener;
  // The transfer in flight, 0 when there is none. The steps follow one another, so one id is
  // enough for reset() to cancel whichever is running.
  engine::net::RequestId request = 0;
  bool enabled = false;
  std::vector<Banner> banners;
};

State& state() {
  static State s;
  return s;
}

void log(const std::string& line) { engine::log::write(line); }

void send(AdEvent event) {
  if (state().listener) state().listener(event);
}

std::string platform() { return gConfig ? gConfig->pPlatform : ""; }

// The flags file names stores by word: Google's for the "android" platform, the platform's
// own name for the others.
std::string storeWord(const std::string& platform) { return platform == "android" ? "google" : platform; }

// A request of the endpoint's file at path; 0 when there is no endpoint or no client.
engine::net::RequestId get(const char* path, std::function<void(const engine::net::HttpResponse&)> done) {
  const auto address = remotefiles::endpointAddress(path);
  return address ? remotefiles::requestList(*address, std::move(done)) : 0;
}

void loadBanner(size_t index);

// Takes an index into the banner list, so the list must not be replaced while a picture is in
// flight. After a failure the banners already loaded can still be shown; those behind the failed
// one stay unloaded.
void onBannerLoaded(size_t index, const std::optional<std::filesystem::path>& picture) {
  state().request = 0;
  if (!picture) {
    log("[Cross Promotion] - Failed to Download Banner");
    return;
  }
  auto& banner = state().banners[index];
  banner.loaded = true;
  send({.phase = "loaded", .id = banner.id});
  loadBanner(index + 1);
}

// The picture chain: one banner at a time, in list order; a failed one ends the chain.
void loadBanner(size_t index) {
  // Cached pictures are reported without a request. With three banners of which the first two are
  // cached, two "loaded" events go out at once and a single fetch starts for index 2.
  for (; index < state().banners.size(); ++index) {
    auto& banner = state().banners[index];
    if (!remotefiles::cachedPictureReady(banner.id + ".jpg")) break;
    banner.loaded = true;
    send({.phase = "loaded", .id = banner.id});
  }
  if (index >= state().banners.size()) return;
  const auto& banner = state().banners[index];
  state().request = remotefiles::fetchPicture(banner.url, banner.id + ".jpg", [index](const auto& picture) {
    onBannerLoaded(index, picture);
  });
  if (!state().request) log("[Cross Promotion] - Failed to Download Banner");
}

}  // namespace

void init(AdListener listener) {
  // The listener is stored before any request starts, as send() drops events while there is none.
  state().listener = std::move(listener);
  checkIfActive();
}

void checkIfActive() {
  log("[CROSS PROMOTION] - Try to download flags file");
  state().request = get(kFlagsPath, [](const engine::net::HttpResponse& r) { onFlagsLoaded(r); });
  if (!state().request) log("[CROSS PROMOTION] - Cannot check flags file: no endpoint is set");
}

void onFlagsLoaded(const engine::net::HttpResponse& response) {
  state().request = 0;
  if (!remotefiles::isGoodAnswer(response)) {
    // The body of a failed answer is the server's, not ours to print: its size says enough.
    log("[CROSS PROMOTION] - Cannot check flags file: status " + std::to_string(response.status) + ", " +
        (response.isError ? response.error : std::to_string(response.body.size()) + " bytes"));
    return;
  }
  // A true result means only that the app's entry was found; the flag itself may still be off,
  // hence the second test.
  if (parseFlagsFile(response.body) && state().enabled) tryToLoad();
}

bool parseFlagsFile(std::string_view text) {
  // The last argument turns exceptions off, so malformed text yields a discarded value instead of
  // a throw. Each early return below leaves the enabled flag as it was.
  const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    log("[CROSS PROMOTION] - Flags file is wrong.");
    return false;
  }
  const auto descriptors = document.find("descriptors");
  if (descriptors == document.end() || !descriptors->is_object()) {
    log("[CROSS PROMOTION] - Descriptors table is null.");
    return false;
  }
  const auto app = descriptors->find(gAppBundleId);
  if (app == descriptors->end() || !app->is_object()) {
    log("[CROSS PROMOTION] - Cannot found App Bundle Id");
    return false;
  }
  // The platform "android" looks up "google_crosspromotion_enabled", and "amazon" looks up
  // "amazon_crosspromotion_enabled". A missing flag, or the string "true", counts as off, yet the
  // function still returns true.
  const std::string word = storeWord(platform());
  const auto flag = app->find(word + "_crosspromotion_enabled");
  // Only the boolean true turns it on; the ads flag is read and nothing rests on it.
  state().enabled = flag != app->end() && flag->is_boolean() && flag->get<bool>();
  const auto ads = app->find(word + "_ads_enabled");
  log(std::string("[CROSS PROMOTION] - Flags read: cross promotion ") + (state().enabled ? "on" : "off") +
      ", ads " + (ads != app->end() && ads->is_boolean() && ads->get<bool>() ? "on" : "off"));
  return true;
}

void tryToLoad() {
  state().request = get(kAppListPath, [](const engine::net::HttpResponse& r) { onAppListLoaded(r); });
}

void onAppListLoaded(const engine::net::HttpResponse& response) {
  state().request = 0;
  if (!remotefiles::isGoodAnswer(response)) return;
  // Sent as soon as the list has arrived and before it is parsed, so the ad manager becomes
  // enabled even when the list is unreadable or offers no banner.
  send({.phase = "init"});
  const auto list = remotefiles::parseAppList(response.body);
  if (!list) return;
  // A Banner holds its own strings, so nothing in the state points into the parsed list once this
  // function returns.
  state().banners = tablehelper::unsortTable(bannersOf(list->apps, gAppBundleId, platform()));
  loadBanner(0);
}

std::vector<Banner> bannersOf(const std::vector<const XmlNode*>& apps, std::string_view bundleId,
                              std::string_view platform) {
  std::vector<Banner> out;
  for (const XmlNode* app : apps) {
    const auto page = storePageFor(*app, platform);
    const XmlNode* banner = app->child("banner");
    const XmlNode* appBundle = app->child("appbundleid");
    // An app without a bundle id is left out too, since it could not be told apart from this one.
    if (!page || !remotefiles::isActive(banner) || !appBundle || appBundle->text() == bundleId) continue;
    // The id becomes part of a file name: 42 gives "banner42" and the picture "banner42.jpg". It
    // is checked before either is built.
    const std::string id = app->attr("id").value_or("");
    if (!remotefiles::isPlainAppId(id)) {
      log("[CROSS PROMOTION] - Skipped an app whose id is not a plain name");
      continue;
    }
    out.push_back({.id = "banner" + id, .url = banner->text(), .link = *page});
  }
  return out;
}

bool isLoaded() {
  for (const auto& b : state().banners)
    if (b.loaded && !b.shown) return true;
  return false;
}

void show() {
  for (auto& banner : state().banners) {
    if (!banner.loaded || banner.shown) continue;
    // Marked before the popup opens, so each banner is offered once per run; when all loaded ones
    // are used up, isLoaded() turns false.
    banner.shown = true;
    engine::SceneOptions options;
    // The popup's url is the name of the cached file, not the remote address. It also gets the
    // listener itself, so its events reach the ad manager directly.
    options.params = BannerPopupParams{
        .id = banner.id, .url = banner.id + ".jpg", .link = banner.link, .callback = state().listener};
    engine::rt().scenes().showOverlay(SingleBannerPopupScene::kName, std::move(options));
    return;
  }
  send({.phase = "displayerror"});
}

bool isCrossPromotionEnabled() { return state().enabled; }

const std::vector<Banner>& banners() { return state().banners; }

void reset() {
  // The cancel must come first, because the id is lost with the old state and a late answer would
  // index an emptied list.
  remotefiles::cancel(state().request);
  state() = State{};
}

}  // namespace pawlette::crosspromotion
