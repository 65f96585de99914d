#pragma once
// Touch the continent, game module "sortandclassify.touchthecontinent": a world map fills the
// game area, the selected country's shape waits in the box at the left, and the child taps
// the continent where the country lies. A tap inside the continent's mask says the
// continent's name, shows stars at the finger and ends the game 2500 ms later
// ("gameCompleted"); a tap elsewhere is a wrong answer, and the next tap counts 100 ms
// later. Each iteration lays out the zones and the map anew, removing the ones before.
//
// Files under the item's resource folder: "touchcontinent/background.png", one mask per
// continent "touchcontinent/<continent>mask.png" (white where the continent is), and the
// reference's box and panel (countryreference.h). Voices: "resource/speech/<language>/
// <continent>.mp3". A puzzle: `id` (a country), `continent` (one of kContinents), the
// shape's picture as text with `width`, `height` and `rotation`.
#include <array>
#include <optional>
#include <string>

#include "core/booksystem/sceneitems/games/countryreference.h"
#include "core/booksystem/sceneitems/games/gameabstract.h"

namespace pawlette {

class GameTouchTheContinent : public GameAbstract {
 public:
  struct Continent {
    const char* name;
    double hintX, hintY;
  };
  static constexpr std::array<Continent, 6> kContinents{{{"europe", 748, 401},
                                                         {"northam", 421, 403},
                                                         {"southam", 538, 590},
                                                         {"africa", 757, 523},
                                                         {"oceania", 1073, 620},
                                                         {"asia", 957, 386}}};
  static constexpr double kCompletedDelayMs = 2500;
  static constexpr double kRetryDelayMs = 100;

  GameTouchTheContinent() { pGameModule = "sortandclassify.touchthecontinent"; }
  // The continent of that name, or null: no other name is accepted.
  static const Continent* findContinent(const std::string& name);
  static std::vector<std::string> files(const XmlNode& item, const std::string& folder);

  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void nextIteration() override;
  void destroy() override;

  const XmlNode* getCountryXML() const { return puzzleForSelectedCountry(); }
  void createPuzzlePieces(const XmlNode& puzzle);
  // right: the tap was inside the continent's mask.
  void onTapContinent(const engine::Event& event, bool right, const Continent* continent);

  int pNumPieces = 1;
  CountryReference pReference;
  engine::DisplayObjectPtr pWrongZone, pRightZone, pMap;
  engine::GroupPtr pShape;
  const Continent* pContinent = nullptr;

 private:
  void clearIteration();
};

}  // namespace pawlette
