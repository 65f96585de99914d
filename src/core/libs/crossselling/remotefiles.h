#pragma once
// What the promotion modules share of the network: the app's HTTP client, the host of the
// maker's object-storage endpoint, the reading of the remote app lists, and the pictures of
// those lists cached in the temporary folder.
//
// Only a build with promotion makes the client, so in every other build nothing in the app
// can ask the network anything; an empty host asks nothing either. Names of cached pictures
// come from the remote lists' app ids, which are taken only when they are plain names, so a
// list can never name a path outside the cache folder.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/libs/xmlparser.h"
#include "engine/net/http.h"

namespace pawlette {

// The app's HTTP client: made at start-up only when promotion is on; null otherwise.
inline std::unique_ptr<engine::net::HttpClient> gHttpClient;
#ifndef PAWLETTE_PROMOTION_HOST
#define PAWLETTE_PROMOTION_HOST ""
#endif
// The endpoint's host ("host" or "host:port"), a build setting; empty: nothing is requested.
inline std::string gPromotionHost = PAWLETTE_PROMOTION_HOST;
// The address prefix of the single-banner manager's lists; nothing in the app sets it.
inline std::string gMarketingURL;

namespace remotefiles {

// The most a flags file or an app list may weigh, and a picture.
inline constexpr size_t kListBytes = size_t{1} << 20;
inline constexpr size_t kPictureBytes = size_t{5} << 20;
inline constexpr size_t kMaxAppIdLength = 64;

// "https://" + host + path; nothing when the host is empty.
std::optional<std::string> endpointAddress(std::string_view path);

// A list's app id that may name a cached file: 1 to 64 letters, digits, "_" or "-".
bool isPlainAppId(std::string_view id);

// An element of a list whose `active` attribute is the number 1 ("1", "1.0"; not "yes").
bool isActive(const XmlNode* element);

// An answer worth reading: no error, status 200 and a body.
bool isGoodAnswer(const engine::net::HttpResponse& response);

// A remote app list: the `moreapps` root and its `app` children (one or several).
struct AppList {
  std::unique_ptr<XmlNode> document;
  const XmlNode* moreapps = nullptr;
  std::vector<const XmlNode*> apps;
};
// Nothing when the text is no XML, or has no `moreapps` or no `app` in it.
std::optional<AppList> parseAppList(std::string_view text);

// GET a list or flags file at address (capped at kListBytes); the transfer's id, or 0 when
// there is no client (then done is never called).
engine::net::RequestId requestList(const std::string& address,
                                   std::function<void(const engine::net::HttpResponse&)> done);

// True when the picture named so in the temporary folder decodes; one that is there but
// does not decode is removed, so that it is fetched again.
bool cachedPictureReady(const std::string& name);

// Fetches the picture at url into the temporary folder under name: it lands in a part file
// beside it and takes the name only on status 200 and when it decodes. done gets the
// picture's path, or nothing when the fetch failed. Returns the transfer's id, or 0 when
// nothing could be asked (no client, a name that is not a plain file name): then done is
// never called.
engine::net::RequestId fetchPicture(const std::string& url, const std::string& name,
                                    std::function<void(std::optional<std::filesystem::path>)> done);

// Cancels a transfer of the app's client; 0 and unknown ids are nothing.
void cancel(engine::net::RequestId& id);

}  // namespace remotefiles
}  // namespace pawlette
