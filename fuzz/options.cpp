// The options file reader on arbitrary bytes: it may reject a file, never crash or hang. A
// file it accepts names a plain language code or none, and writing it back reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/config.h"
#include "engine/system/log.h"

using pawlette::Config;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto options = Config::parse(text);
  if (!options) return 0;
  if (!options->language.empty() && !Config::isPlainLanguageCode(options->language)) std::abort();
  const auto again = Config::parse(Config::format(*options));
  if (!again || again->language != options->language || again->music != options->music ||
      again->voice != options->voice || again->text != options->text)
    std::abort();
  return 0;
}
