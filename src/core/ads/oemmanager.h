#pragma once
// The null ad manager of builds without ads: it answers every call of the full ad manager
// and does nothing, except that `show` hands control straight back to its caller.
#include <functional>
#include <memory>
#include <string_view>

namespace pawlette {

// What every ad manager answers, the null one and the full one (core/ads/adsmanager.h); the
// level popup and the main menu only call `show`.
class AdsManagerInterface {
 public:
  virtual ~AdsManagerInterface() = default;
  virtual void init() = 0;
  virtual void show(std::string_view adType, std::string_view placement, std::function<void()> callback = {}) = 0;
  virtual void hide() = 0;
};

class OemAdsManager : public AdsManagerInterface {
 public:
  void init() override;
  // Calls callback (when given) before returning; nothing else.
  void show(std::string_view adType, std::string_view placement, std::function<void()> callback = {}) override;
  void hide() override {}
};

// The app's ad manager: the null manager unless the build has ads (start-up decides).
inline std::unique_ptr<AdsManagerInterface> gAdsManager;

}  // namespace pawlette
