/*
 * Takes a level from the scene's parameters or the popup to a finished cut and the change of
 * scene. startPuzzle keeps the level and sets a timer, whose callback runs getXMLPuzzle and, only
 * if that succeeds, createPuzzle. The two share no arguments: the picture number, grid and
 * reference flag pass between them in members, so the order matters. The timer's callback holds
 * this scene, which is why hide and destroy both cancel it.
 */
#include "games/jigsawpuzzles/puzzlecreator.h"

#include "core/coreinit.h"
#include "core/sceneparams.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"
#include "games/jigsawpuzzles/puzzlecutter.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace pawlette {
namespace {

void logLine(const std::string& line) { engine::log::write("[JIGSAW PUZZLES] - " + line); }

}  // namespace

PuzzleCreator::PuzzleCreator()
    : pFrame(*this, GameFrameSpec::forScene(kName), [this](int level) { startPuzzle(level); }) {}

void PuzzleCreator::create(const engine::SceneEvent& event) {
  pFrame.create(event);
  const auto* params = event.param<SceneParams>();
  // A missing or out-of-range level leaves pLevel empty, so show falls back to the popup.
  if (params && params->level && *params->level >= 1 && *params->level <= jigsaw::kLevels) pLevel = params->level;
}

void PuzzleCreator::show(const engine::SceneEvent& event) {
  pFrame.show(event);
  // Unlike the other games the popup opens once the scene is on screen, and a level that
  // came with the scene is played without one.
  if (event.phase != engine::ScenePhase::Did) return;
  // startPuzzle sets pLevel too, so this scene shown again after a choice goes on with that level.
  if (pLevel)
    startPuzzle(*pLevel);
  else
    pFrame.openLevelPopup();
}

void PuzzleCreator::hide(const engine::SceneEvent& event) {
  pFrame.hide(event);
  if (pTimer) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
}

void PuzzleCreator::destroy() {
  // Teardown can come when there is no runtime left to ask for timers.
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
  pFrame.destroy();
}

void PuzzleCreator::startPuzzle(int level) {
  pLevel = level;
  auto& timers = engine::rt().timers();
  // A second choice during the wait replaces the first, so only one cut follows.
  if (pTimer) timers.cancel(pTimer);
  pTimer = timers.performWithDelay(
      kWaitMs,
      [this, level] {
        // The timer is spent; clearing its id first keeps a later hide or startPuzzle from
        // cancelling an id no longer its own.
        pTimer = 0;
        if (getXMLPuzzle(level)) createPuzzle();
      },
      viewGroup());
}

bool PuzzleCreator::getXMLPuzzle(int level) {
  const auto entry = jigsaw::readPuzzle(pFrame.door());
  if (!entry) return false;
  const std::string where = "door " + std::to_string(pFrame.door()) + " level " + std::to_string(level);
  const auto scenes = entry->sceneCount();
  if (!scenes) {
    logLine("No pictures (numscenes) for " + where);
    return false;
  }
  const jigsaw::PuzzleLevel* data = entry->level(level);
  // A level beyond the entry's list gives null data and ends in the same refusal as a bad grid.
  const auto rows = data ? jigsaw::wholeNumber(data->rows, 1, jigsaw::kMaxGridSide) : std::nullopt;
  const auto columns = data ? jigsaw::wholeNumber(data->columns, 1, jigsaw::kMaxGridSide) : std::nullopt;
  if (!rows || !columns) {
    logLine("No grid (rows, columns) for " + where);
    return false;
  }
  // Members change only once every check has passed, so a refused read leaves the earlier values
  // whole.
  pPuzzleId = jigsaw::drawScene(*scenes);
  pRows = *rows;
  pColumns = *columns;
  pShowReference = jigsaw::readsAsOne(data->showReference);
  return true;
}

bool PuzzleCreator::createPuzzle() {
  const std::string name = jigsaw::layoutName(pColumns, pRows);
  const auto layout = jigsaw::readJigsawLayout(name);
  if (!layout) return false;
  // The name gives columns first, so 3 rows of 4 columns asks for "layout4x3.xml"; the grid
  // written inside the file must agree with it.
  if (layout->rows != pRows || layout->columns != pColumns) {
    logLine("The layout " + name + " is for another grid");
    return false;
  }
  const std::string file = jigsaw::scenePicture(pPuzzleId);
  const auto path = engine::rt().files().pathFor(file);
  const auto picture = path ? engine::Texture::load(*path) : nullptr;
  if (!picture) {
    logLine("Missing picture " + file);
    return false;
  }
  SceneParams params;
  params.pieces = jigsaw::cutPieces(*picture, *layout);
  params.layout = name;
  params.puzzleId = pPuzzleId;
  params.doorId = pFrame.door();
  params.level = pLevel.value_or(1);
  params.showReference = pShowReference;
  gotoScene(kBoard, std::move(params), 0, false);
  return true;
}

void registerPuzzleCreator() {
  engine::rt().scenes().registerScene(PuzzleCreator::kName, [] { return std::make_unique<PuzzleCreator>(); });
}

}  // namespace pawlette
