#pragma once
// Fill the gaps, game module "sortandclassify.fillthegaps": a map fills the game area, the
// selected country's shape waits in the box at the left, and the child drags it onto its
// place on the map. Dropped within 100 units of its place it snaps there; when every piece
// is placed, stars rise where it was let go, "completed" plays, and 1000 ms later the game
// is complete ("gameCompleted" and the overlay "scenes.gamecompleted" when there is one).
// Dropped further away it is a wrong answer and glides back to wait; input is locked for
// 100 ms. A drag hint shows the way from the first iteration until the piece is placed.
//
// A puzzle: `id` (a country), `base` (the map picture), the piece's picture as text with
// `width` and `height` (its size on the map), `rotation`, `left` and `top` (where its centre
// belongs), `initscale` (its scale while it waits). `originalpositions` with `position`
// children (x, y) gives the waiting places, in turn; pieces beyond them start placed.
#include <optional>
#include <string>
#include <vector>

#include "core/booksystem/sceneitems/games/countryreference.h"
#include "core/booksystem/sceneitems/games/gameabstract.h"

namespace pawlette {

class GameFillTheGaps : public GameAbstract {
 public:
  static constexpr double kSnapDistance = 100;
  static constexpr double kSnapMs = 100, kBackMs = 400, kRetryDelayMs = 100, kCompletedDelayMs = 1000;

  struct Piece {
    engine::GroupPtr group;
    engine::Point solution, start;
    double initScale = 1, pFinalScale = 1;
    bool solved = false;
    bool focused = false;
    engine::Point offset;
  };

  GameFillTheGaps() { pGameModule = "sortandclassify.fillthegaps"; }
  static std::vector<std::string> files(const XmlNode& item, const std::string& folder);

  engine::DisplayObjectPtr build(const std::string& id, const XmlNode& element, const std::string& resourcePath,
                                 engine::BaseDir basePath, const SceneItemPtr& parentItem) override;
  void nextIteration() override;
  void destroy() override;

  const XmlNode* getCountryXML() const { return puzzleForSelectedCountry(); }
  void createPuzzlePieces(const XmlNode& puzzle);
  bool onPieceTouch(Piece& piece, const engine::Event& event);

  std::vector<Piece> pPuzzlePieces;
  engine::DisplayObjectPtr pPuzzleBase;
  int pCurrentPiece = 1;
  int pNumPieces = 1;
  std::optional<std::vector<engine::Point>> pPositions;  // none without `originalpositions`
  CountryReference pReference;

 private:
  void clearIteration();
  void placed(Piece& piece);
  void missed(Piece& piece);
};

}  // namespace pawlette
