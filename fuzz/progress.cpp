// The progress record reader on arbitrary bytes: it may reject a file, never crash or hang.
// What it accepts stays in range and survives a save and a load unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/usersmanagement/progressmanager.h"
#include "engine/system/log.h"

using pawlette::ProgressManager;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto record = ProgressManager::parse(text);
  if (!record) return 0;
  for (const auto& [floor, doors] : record->pProgress) {
    if (floor < 1 || floor > ProgressManager::kFloors) std::abort();
    for (const auto& [door, level] : doors)
      if (door < 1 || door > ProgressManager::kDoors || level < 0 || level > ProgressManager::kLevels) std::abort();
  }
  const auto again = ProgressManager::parse(ProgressManager::serialize(*record));
  if (!again || again->pProgress != record->pProgress || again->pCoins != record->pCoins ||
      again->games.size() != record->games.size())
    std::abort();
  return 0;
}
