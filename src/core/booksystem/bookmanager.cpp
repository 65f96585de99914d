/*
 * Holds one parsed book document and a flat list of its scenes, and turns a move to a scene into a
 * request to the loading scene. The scene records and field pointers lead into the document that
 * pBookXML owns, so they are good only while it is held. A book has to be loaded before the moves,
 * which find nothing in an empty list. The moves share pCurrentScene: next and previous step from
 * it, openScene sets it and startReading puts it back to 0. Saving writes the held document, not
 * the list.
 */
#include "core/booksystem/bookmanager.h"

#include <system_error>

#include "core/booksystem/bookparams.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/coreinit.h"
#include "core/libs/localize.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr const char* kTag = "[Book Manager] - ";

}  // namespace

BookManager::BookManager() = default;

void BookManager::loadFromFile(const std::string& fileName, const std::string& resourcesPath, engine::BaseDir baseFolder) {
  pBasePath = baseFolder;
  pResourcesPath = resourcesPath;
  // Only the list is emptied ahead of the read. When the file cannot be read, pBookXML keeps the
  // earlier document, so the title and the other field pointers still have their elements.
  pScenes.clear();
  auto document = newParser().loadFile(resourcesPath + fileName, baseFolder);
  if (!document) return engine::log::write(std::string(kTag) + "Error: Book file doesn't exist: " + fileName);
  pBookXML = std::move(document);
  parseBook(*pBookXML);
}

void BookManager::parseBook(const XmlNode& document) {
  const XmlNode* book = document.child("book");
  if (!book) return engine::log::write(std::string(kTag) + "Error: No book element");
  pId = book->attr("id").value_or("");
  pAuthor = book->child("author");
  pDescription = book->child("description");
  pTitle = book->child("title");
  pCollection = book->child("collection");
  // Records are added to whatever pScenes holds, so a direct caller empties it first, as
  // loadFromFile does. A missing id or type becomes an empty string.
  if (const XmlNode* scenes = book->child("scenes"))
    for (const XmlNode* scene : scenes->children("scene"))
      pScenes.push_back({scene->attr("id").value_or(""), scene->attr("type").value_or(""), scene});
}

std::optional<BookManager::Found> BookManager::getSceneById(const std::string& id) const {
  // The search runs from the front, so of several scenes with one id only the first is found. A
  // match at i = 2 gives index 3.
  for (size_t i = 0; i < pScenes.size(); ++i)
    if (pScenes[i].id == id) return Found{pScenes[i].XML, static_cast<int>(i) + 1};
  return std::nullopt;
}

bool BookManager::gotoScene(const std::string& id, bool forceNotEdition, const std::string& effect) {
  const auto found = getSceneById(id);
  if (!found) {
    engine::log::write(std::string(kTag) + "Error: Scene not found: " + id);
    return false;
  }
  return openScene(found->index, effect, forceNotEdition);
}

// The index is 1-based and is not checked here: the callers pass one that getSceneById gave them.
// The current scene is recorded before the scene change is asked for.
bool BookManager::openScene(int index, const std::string& effect, bool forceNotEdition) {
  const SceneRecord& scene = pScenes[static_cast<size_t>(index) - 1];
  pSceneId = scene.id;
  pCurrentScene = index;
  pSceneType = scene.type;
  // Built afresh for every scene, with the new parameters.
  engine::rt().scenes().removeScene(kLoadingScene);
  BookSceneParams params;
  // The pointer is the scene element, but the ownership is shared with pBookXML. A shared_ptr made
  // from scene.XML alone would try to delete a node inside the document.
  params.sceneXML = std::shared_ptr<const XmlNode>(pBookXML, scene.XML);
  params.forceNotEdition = forceNotEdition;
  params.effect = effect;
  engine::SceneOptions options;
  options.effect = engine::Effect::Fade;
  options.time = kFadeMs;
  options.params = std::move(params);
  pawlette::gotoScene(kLoadingScene, std::move(options), false);
  return true;
}

bool BookManager::gotoNextScene() {
  // Being 1-based, pCurrentScene is also the list place of the scene after it. With 5 scenes, 2
  // leads to pScenes[2], the third; 5 stops here; 0, as after startReading, leads to the first.
  if (pCurrentScene >= static_cast<int>(pScenes.size())) return true;
  if (gSoundManager) {
    gSoundManager->stopMusic();
    gSoundManager->stopAmbience();
  }
  // Stepping onto a scene whose id an earlier one shares opens that earlier one, as
  // gotoScene by its id would.
  const auto found = getSceneById(pScenes[static_cast<size_t>(pCurrentScene)].id);
  openScene(found->index, "slideLeft");
  return false;
}

bool BookManager::gotoPreviousScene() {
  if (pCurrentScene <= 1) return true;
  // Two less, for the 1-based count and the step back: scene 3 leads to pScenes[1], the second.
  const auto found = getSceneById(pScenes[static_cast<size_t>(pCurrentScene) - 2].id);
  openScene(found->index, "slideRight");
  return false;
}

void BookManager::startReading() {
  // Reset before the check for the reading screen, so the book has no current scene even when
  // there is no screen to go to. pSceneId keeps its value.
  pCurrentScene = 0;
  pSceneType.reset();
  engine::rt().audio().stop(0);
  if (!engine::rt().scenes().hasScene(BookServices::kBookActivitiesScene)) {
    engine::log::write(std::string(kTag) + "No reading screen to go back to");
    return;
  }
  engine::SceneOptions options;
  options.effect = engine::Effect::Fade;
  options.time = kFadeMs;
  options.params = BookActivitiesParams{gBookServices.backToBookId.value_or(pId)};
  pawlette::gotoScene(BookServices::kBookActivitiesScene, std::move(options));
}

std::vector<std::string> BookManager::getScenesId() const {
  std::vector<std::string> ids;
  for (const auto& scene : pScenes) ids.push_back(scene.id);
  return ids;
}

const BookManager::SceneRecord* BookManager::getCurrentScene() const {
  if (pCurrentScene < 1 || pCurrentScene > static_cast<int>(pScenes.size())) return nullptr;
  return &pScenes[static_cast<size_t>(pCurrentScene) - 1];
}

std::optional<std::string> BookManager::getCurrentSceneName() const {
  const SceneRecord* scene = getCurrentScene();
  return scene ? std::optional<std::string>(scene->id) : std::nullopt;
}

bool BookManager::isCurrentSceneBrowsable() const {
  const SceneRecord* scene = getCurrentScene();
  return scene && numberAttr(*scene->XML, "browse") == 1.0;
}

std::string BookManager::getAuthor() const { return pAuthor ? std::string(pAuthor->text()) : ""; }

std::string BookManager::translated(const XmlNode* element) const {
  if (!element || !_) return "";
  return _->getTranslationFromXML(*element).value_or("");
}

std::string BookManager::getTitle() const { return translated(pTitle); }
std::string BookManager::getCollection() const { return translated(pCollection); }
std::string BookManager::getDescription() const { return translated(pDescription); }

std::string BookManager::backupStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d_%Hh%Mm%Ss", &local);
  return text;
}

bool BookManager::saveBookToFile() {
  const XmlNode* book = pBookXML ? pBookXML->child("book") : nullptr;
  if (!book) {
    engine::log::write(std::string(kTag) + "Error: No book to save");
    return false;
  }
  const auto& files = engine::rt().files();
  const auto saved = files.pathFor(pResourcesPath + kSavedBook, engine::BaseDir::Documents);
  const auto backup = files.pathFor(pResourcesPath + "backup_" + backupStamp(pClock()) + ".xml", engine::BaseDir::Documents);
  std::error_code error;
  // A failed backup is only logged and the write is still tried, so the result speaks for the
  // write alone. Paths that do not resolve have a message of their own, as error is filled only by
  // the move.
  if (!saved || !backup)
    engine::log::write("Impossible to make backup " + pResourcesPath + " is no folder of the documents");
  else if (!engine::Files::moveToFreeName(*saved, *backup, error))
    engine::log::write("Impossible to make backup " + error.message());
  return newParser().saveXMLToFile(*book, pResourcesPath + kSavedBook, engine::BaseDir::Documents);
}

}  // namespace pawlette
