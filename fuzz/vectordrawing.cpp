// The vector drawing reader on arbitrary JSON: a drawing may be refused, never crash, and an
// accepted one keeps within the reader's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/libs/vectorimporter.h"
#include "engine/system/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace vi = pawlette::vectorimporter;
  auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  const auto drawing = vi::drawingFromJson(json, "fuzz");
  if (!drawing) return 0;
  if (drawing->areas.empty() || drawing->areas.size() > vi::kMaxAreas) abort();
  for (const auto& area : drawing->areas)
    if (area.polygons.empty() || area.polygons.size() > vi::kMaxPolygonsPerArea) abort();
  return 0;
}
