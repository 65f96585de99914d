// Which links of the remote lists the app opens, and which store page it takes.
#include "core/libs/crossselling/storelink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StoreLinkTest, OnlyHttpsAndTheStoresOwnAddressesOpen) {
  struct Case {
    const char* link;
    bool openable;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"HTTPS://example.com/", true},
      {"market://details?id=x", true},
      {"itms-apps://apps.apple.com/app/id1", true},
      {"itms-appss://apps.apple.com/app/id1", true},
      {"amzn://apps/android?p=x", true},
      {"http://example.com/", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.com", false},
      {"intent://x#Intent;end", false},
      {"https:", false},
      {"", false},
      {"example.com/https://", false},
  };
  // The link is printed with a failure, as the loop gives no other sign of which row it was.
  for (const auto& c : cases) EXPECT_EQ(pawlette::isOpenableLink(c.link), c.openable) << c.link;
}

TEST(StoreLinkTest, TheStorePageIsThePlatformsOwn) {
  const auto doc = pawlette::newParser().parse(
      "<app><googleplayurl>https://g</googleplayurl><applestoreurl>https://a</applestoreurl>"
      "<amazonstoreurl></amazonstoreurl></app>");
  ASSERT_TRUE(doc);
  // The element belongs to doc, which has to stay alive while it is used.
  const auto& app = *doc->child("app");
  EXPECT_EQ(pawlette::storePageFor(app, "android"), "https://g");
  EXPECT_EQ(pawlette::storePageFor(app, "apple"), "https://a");
  EXPECT_EQ(pawlette::storePageFor(app, "amazon"), std::nullopt);  // empty
  // A platform without a store element gives no page rather than falling back on another store's.
  // Names are matched exactly, so "Android" with a capital finds nothing either.
  EXPECT_EQ(pawlette::storePageFor(app, "OEM"), std::nullopt);
  EXPECT_EQ(pawlette::storePageFor(app, "Android"), std::nullopt);
}

}  // namespace
