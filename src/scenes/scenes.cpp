/*
 * Gathers the registration calls of the app's screens, popups and games in one function, so that
 * startup code needs a single call. Each call goes to a function its own module provides. Those of
 * the splash and the tutorial show the pattern: they hand the scene manager a name and a factory,
 * and the scene object is made later, when the factory runs.
 */
#include "scenes/scenes.h"

#include "core/booksystem/scenes/bookscene.h"
#include "games/crosswords/crosswords.h"
#include "games/flow/flow.h"
#include "games/gamecompleted.h"
#include "games/givereward.h"
#include "games/jigsawpuzzles/bubblepuzzle.h"
#include "games/jigsawpuzzles/fillthegaps.h"
#include "games/jigsawpuzzles/hiddenpuzzle.h"
#include "games/jigsawpuzzles/onebyonesquarepuzzle.h"
#include "games/jigsawpuzzles/puzzle.h"
#include "games/jigsawpuzzles/puzzlecreator.h"
#include "games/jigsawpuzzles/rotationpuzzle.h"
#include "games/jigsawpuzzles/sortimagebynumbers.h"
#include "games/levelpopup.h"
#include "games/memory/memory.h"
#include "core/libs/crossselling/moreappspopup.h"
#include "core/libs/crossselling/singlebannerpopup.h"
#include "core/libs/navigationbuttons/chooselanguage.h"
#include "core/libs/navigationbuttons/languagereload.h"
#include "core/libs/navigationbuttons/loading.h"
#include "scenes/floor.h"
#include "scenes/endapp.h"
#include "games/mazes/fingerfollowmaze.h"
#include "games/mazes/gravitymaze.h"
#include "games/mazes/pipes.h"
#include "games/mazes/roundmaze.h"
#include "scenes/inventory.h"
#include "scenes/licensesplash.h"
#include "scenes/mainmenu.h"
#include "scenes/qbmsplash.h"
#include "scenes/tutorial.h"

namespace pawlette {

// Needs a current runtime, because the splash and tutorial registrations call engine::rt() at
// once. A new screen joins with its header above and its call here.
void registerAppScenes() {
  registerInventoryScene();
  // Stores a name and a factory only; the splash loads its layer and sounds later, in its create.
  registerQbmSplashScene();
  registerLicenseSplashScene();
  registerLevelPopup();
  registerGameCompleted();
  registerGiveReward();
  registerFlowGame();
  registerPuzzleCreator();
  registerPuzzleScene();
  registerHiddenPuzzleScene();
  registerFillTheGapsScene();
  registerSortImageByNumbersScene();
  registerRotationPuzzleScene();
  registerBubblePuzzleScene();
  registerOneByOneSquarePuzzleScene();
  registerChooseLanguageScene();
  registerLanguageReloadScene();
  registerLoadingScene();
  registerTutorialScene();
  registerEndAppScene();
  registerFloorScene();
  registerCrosswordsScene();
  registerMainMenuScene();
  registerMemoryScene();
  registerFingerFollowMaze();
  registerGravityMaze();
  registerRoundMaze();
  registerPipesGame();
  registerSingleBannerPopupScene();
  registerMoreAppsPopupScene();
  // No screen of this build opens a book; the book player's scenes stand ready for one.
  registerBookScenes();
}

}  // namespace pawlette
