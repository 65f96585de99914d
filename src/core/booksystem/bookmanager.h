#pragma once
// One interactive book: its descriptive fields and its scenes in reading order, read from a
// book XML file ("scenes.xml"). It moves the reader from scene to scene, always through the
// loading scene "core.booksystem.scenes.loading", which opens the scene's own module, and
// writes the book back to the documents folder for an editor, keeping the file it replaces
// as a dated backup.
//
// Book XML: <book id> with <author> (text), <title>, <description> and <collection> (each
// with <translation lang> texts) and <scenes> holding <scene id type browse actions
// accelerometer padding> elements in reading order (their content is the book scene's).
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/libs/xmlparser.h"
#include "engine/files/files.h"

namespace pawlette {

class BookManager {
 public:
  static constexpr const char* kLoadingScene = "core.booksystem.scenes.loading";
  static constexpr const char* kSavedBook = "scenes.xml";
  static constexpr double kFadeMs = 200;

  struct SceneRecord {
    std::string id;
    std::string type;
    const XmlNode* XML = nullptr;
  };

  BookManager();

  // Reads resourcesPath + fileName from baseFolder (the resource folder by default). The
  // scene list is emptied first, also when the file cannot be read (logged).
  void loadFromFile(const std::string& fileName, const std::string& resourcesPath,
                    engine::BaseDir baseFolder = engine::BaseDir::Resource);
  void parseBook(const XmlNode& document);

  // The first scene with that id, and its 1-based index.
  struct Found {
    const XmlNode* XML;
    int index;
  };
  std::optional<Found> getSceneById(const std::string& id) const;

  // Opens the scene through the loading scene by a 200 ms fade, outside the back history.
  // False (logged) for an unknown id: the current scene stays as it was.
  bool gotoScene(const std::string& id, bool forceNotEdition = false, const std::string& effect = "");
  // True when there is no scene that way (nothing happens); else opens it and gives false.
  // Going forward stops the music and the ambience; going back keeps them.
  bool gotoNextScene();
  bool gotoPreviousScene();
  // Back to the reading screen: no current scene, every channel stopped, and
  // "scenes.bookactivities" with the book to return to, when that screen is registered.
  void startReading();

  std::vector<std::string> getScenesId() const;
  const SceneRecord* getCurrentScene() const;
  std::optional<std::string> getCurrentSceneName() const;
  bool isCurrentSceneBrowsable() const;
  std::string getAuthor() const;
  // In the current language; a single translation whatever its language.
  std::string getTitle() const;
  std::string getCollection() const;
  std::string getDescription() const;

  // Moves the saved book aside as "backup_<date>.xml" (with a numeric suffix when that name
  // is taken: no backup is ever replaced), then writes the book as "scenes.xml", both under
  // pResourcesPath in the documents folder. False when the book could not be written.
  bool saveBookToFile();
  // The date part of a backup's name: local time as 20240131_14h05m09s.
  static std::string backupStamp(std::time_t when);

  int pCurrentScene = 0;  // 1-based; 0: none
  std::optional<std::string> pSceneType;
  std::vector<SceneRecord> pScenes;
  engine::BaseDir pBasePath = engine::BaseDir::Documents;
  std::string pResourcesPath;
  std::string pSceneId;
  std::string pId;
  const XmlNode* pAuthor = nullptr;
  const XmlNode* pTitle = nullptr;
  const XmlNode* pDescription = nullptr;
  const XmlNode* pCollection = nullptr;
  std::shared_ptr<XmlNode> pBookXML;

  // The clock backups are dated by; tests set their own.
  std::function<std::time_t()> pClock = [] { return std::time(nullptr); };

 private:
  bool openScene(int index, const std::string& effect, bool forceNotEdition = false);
  std::string translated(const XmlNode* element) const;
};

}  // namespace pawlette
