#pragma once
// The cross promotion (module "core.ads.crosspromotion"): one state for the whole run. It
// reads the remote flags file for this app and store; when cross promotion is on there, it
// reads the remote list of the maker's apps, keeps those with an active banner and a store
// page for this platform, shuffles them, fetches their banners one at a time into the
// temporary folder, and shows one banner at a time in the single-banner popup when the ad
// manager asks. Only the full ad manager starts it, so builds without ads never read a file.
//
// Every network failure ends its step quietly and nothing is asked again during the run.
#include <string>
#include <string_view>
#include <vector>

#include "core/ads/adservices.h"
#include "core/libs/xmlparser.h"
#include "engine/net/http.h"

namespace pawlette::crosspromotion {

inline constexpr const char* kFlagsPath = "/quillbeam/app_flags.json?timestamp";
inline constexpr const char* kAppListPath = "/quillbeam/moreapps/moreappspopup.xml";

struct Banner {
  std::string id;    // "banner" + the app's id; the cached picture is id + ".jpg"
  std::string url;   // of the banner picture
  bool loaded = false;
  bool shown = false;
  std::string link;  // the store page for this platform
};

// Keeps the listener and reads the flags file.
void init(AdListener listener);
void checkIfActive();
void onFlagsLoaded(const engine::net::HttpResponse& response);
// Reads the flags of gAppBundleId for this store from a flags document's text; false (logged)
// when it is not JSON or lacks the app.
bool parseFlagsFile(std::string_view text);
void tryToLoad();
void onAppListLoaded(const engine::net::HttpResponse& response);
// The banners a list offers this app on this platform, in list order: apps with a plain id,
// a store page, an active banner and another bundle id than this app's.
std::vector<Banner> bannersOf(const std::vector<const XmlNode*>& apps, std::string_view bundleId,
                              std::string_view platform);

// True when a banner is ready and not yet shown.
bool isLoaded();
// Opens the next ready banner in the single-banner popup, or reports "displayerror".
void show();
// The flag as read from the flags file; false until then.
bool isCrossPromotionEnabled();

const std::vector<Banner>& banners();
// Back to the state before init, with the transfer in flight cancelled (start-up of a new
// run, and tests).
void reset();

// The cross promotion as the ad manager's service.
class Service : public CrossPromotionService {
 public:
  void init(AdListener listener) override { crosspromotion::init(std::move(listener)); }
  bool isLoaded() override { return crosspromotion::isLoaded(); }
  void show() override { crosspromotion::show(); }
};

}  // namespace pawlette::crosspromotion
