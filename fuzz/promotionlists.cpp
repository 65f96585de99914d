// The readers of the promotion's remote files on arbitrary bytes: the flags file (first byte
// even) and the app list (odd). They may reject a file, never crash or hang; a banner taken
// from a list always names a plain cache file and leads to a store page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/ads/crosspromotion.h"
#include "core/libs/crossselling/remotefiles.h"
#include "core/libs/crossselling/storelink.h"
#include "engine/system/log.h"

namespace cp = pawlette::crosspromotion;
namespace remotefiles = pawlette::remotefiles;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    cp::parseFlagsFile(text);
    return 0;
  }
  const auto list = remotefiles::parseAppList(text);
  if (!list) return 0;
  for (const char* platform : {"android", "apple", "amazon"}) {
    for (const auto& banner : cp::bannersOf(list->apps, "com.quillbeam.pawlette", platform)) {
      if (banner.id.rfind("banner", 0) != 0 || !remotefiles::isPlainAppId(banner.id.substr(6))) std::abort();
      if (banner.link.empty()) std::abort();
    }
    for (const auto* app : list->apps)
      if (const auto page = pawlette::storePageFor(*app, platform)) pawlette::isOpenableLink(*page);
  }
  return 0;
}
