#pragma once
// The links out of the app that the promotion shows: an app's store page from the remote
// lists, opened only past the parental gate and only when it is an https address or a
// store's own, so a list cannot make the app open anything else.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/libs/xmlparser.h"
#include "engine/display/display.h"
#include "scenes/parentalgate.h"

namespace pawlette {

// The app's store page for the platform: `googleplayurl` on "android", `applestoreurl` on
// "apple", `amazonstoreurl` on "amazon"; nothing on any other platform or when it is empty.
std::optional<std::string> storePageFor(const XmlNode& app, std::string_view platform);

// https, or a store's scheme ("market", "itms-apps", "itms-appss", "amzn").
bool isOpenableLink(std::string_view link);

// Opens the link with the system's opener when it is openable; false (logged) otherwise.
bool openStoreLink(const std::string& link);

// A parental gate in front of the links of one screen. The gate lives in the screen's layer
// group; with no gate (its file missing) no link opens at all.
class StoreLinkGate {
 public:
  explicit StoreLinkGate(engine::Group& layerGroup);
  // Shows the gate; the link opens on the right answer.
  void open(const std::string& link);
  bool asking() const { return pGate && pGate->pActive; }

  std::unique_ptr<ParentalGate> pGate;
};

}  // namespace pawlette
