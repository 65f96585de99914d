#pragma once
// The null ad manager of builds without ads: it answers every call of the full ad manager
// and does nothing, except that `show` hands control straight back to its caller.
#include <functional>
#include <memory>
#include <string_view>

namespace pawlette {

// What every ad manager answers; the level popup and the main menu only call `show`.
class AdsManager {
 public:
  virtual ~AdsManager() = default;
  virtual void init() = 0;
  virtual void show(std::string_view adType, std::string_view placement, std::function<void()> callback = {}) = 0;
  virtual void hide() = 0;
};

class OemAdsManager : public AdsManager {
 public:
  void init() override;
  // Calls callback (when given) before returning; nothing else.
  void show(std::string_view adType, std::string_view placement, std::function<void()> callback = {}) override;
  void hide() override {}
};

// The app's ad manager: the null manager in this build.
inline std::unique_ptr<AdsManager> gAdsManager;

}  // namespace pawlette
