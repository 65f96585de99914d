/*
 * Picks an app's store page, checks links by their scheme and opens them behind a parental gate.
 * StoreLinkGate::open only shows the gate; openStoreLink runs after the right answer, and the
 * scheme is checked there, just before the system is asked.
 */
#include "core/libs/crossselling/storelink.h"

#include <algorithm>
#include <cctype>

#include "engine/system/device.h"
#include "engine/system/log.h"

namespace pawlette {

std::optional<std::string> storePageFor(const XmlNode& app, std::string_view platform) {
  const char* element = platform == "android" ? "googleplayurl"
                        : platform == "apple" ? "applestoreurl"
                        : platform == "amazon" ? "amazonstoreurl"
                                               : nullptr;
  const XmlNode* page = element ? app.child(element) : nullptr;
  if (!page || page->text().empty()) return std::nullopt;
  return page->text();
}

bool isOpenableLink(std::string_view link) {
  const auto colon = link.find(':');
  // Something must follow the colon: "https:" has its colon at 5 and size 6, so it is refused.
  if (colon == std::string_view::npos || colon + 1 >= link.size()) return false;
  std::string scheme(link.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "https" || scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss" ||
         scheme == "amzn";
}

bool openStoreLink(const std::string& link) {
  if (!isOpenableLink(link)) {
    engine::log::write("[CROSS PROMOTION] - Refused to open a link that is neither https nor a store's");
    return false;
  }
  return engine::system::openURL(link);
}

StoreLinkGate::StoreLinkGate(engine::Group& layerGroup) : pGate(ParentalGate::create(layerGroup)) {}

void StoreLinkGate::open(const std::string& link) {
  if (!pGate) {
    engine::log::write("[CROSS PROMOTION] - No parental gate: the link stays closed");
    return;
  }
  // The link is captured by copy, because the answer comes after this call has returned.
  pGate->show([link] { openStoreLink(link); });
  pGate->pDisplayGroup->toFront();
}

}  // namespace pawlette
