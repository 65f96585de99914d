// The sound-length reader on arbitrary bytes: sound files come from the resource pack, so
// it may answer "not a sound", never read out of bounds, crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/soundlength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto ms = engine::decodedLengthMs(bytes); ms && (!std::isfinite(*ms) || *ms < 0)) std::abort();
  return 0;
}
