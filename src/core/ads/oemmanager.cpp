/*
 * Answers each ad request by running its callback before returning, so callers never wait.
 */
#include "core/ads/oemmanager.h"

#include "engine/system/log.h"

namespace pawlette {

void OemAdsManager::init() { engine::log::write("[OEM ADS MANAGER] - INIT"); }

void OemAdsManager::show(std::string_view, std::string_view, std::function<void()> callback) {
  if (callback) callback();
}

}  // namespace pawlette
