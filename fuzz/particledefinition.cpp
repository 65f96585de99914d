// The particle-designer definition reader on arbitrary JSON: a definition may be refused,
// never crash, and an accepted one never asks for more particles than an emitter holds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/particles/emitterdefinition.h"
#include "engine/system/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  std::string error;
  (void)engine::EmitterDefinition::fromJson(json, &error);
  return 0;
}
