// Addresses handed to the desktop: only web and mail addresses are opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system/device.h"
#include "engine/system/log.h"

namespace {

TEST(OpenUrl, OnlyWebAndMailAddressesReachTheOpener) {
  std::vector<std::string> opened;
  // The opener is swapped for one that only records, so the return value of openURL and what
  // actually reached the opener can be checked separately.
  engine::system::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  engine::log::Capture log;
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/a?b=c&d", true}, {"HTTP://example.org", true}, {"mailto:parent@example.org", true},
      {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"--help", false},
      {"", false},                           {"http", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::system::openURL(c.url), c.opens) << c.url;
  // The recording lambda refers to the local list, so it is taken out before that list goes out of
  // scope.
  engine::system::setUrlOpener({});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a?b=c&d", "HTTP://example.org",
                                              "mailto:parent@example.org"}));
}

}  // namespace
