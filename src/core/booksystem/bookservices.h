#pragma once
// What the book player expects from the app around it, in one place. The program fills
// none of it (no screen of this build opens a book); tests fill what a path needs, so every
// path of the book player runs:
// - bookManager: the one book being read (the actions' gotoScene and startReading, the
//   book scene's folders, the in-page games' scene name and book id);
// - countries and selectedCountry: the country information the in-page activities show;
// - backToBookId: the book the reading screen returns to after startReading;
// - gameCompleted: what the action "notifyProgManager" hands a finished in-page game to;
// - the scenes kEditorScene and kBookActivitiesScene are used only when registered with the
//   scene manager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/booksystem/sceneitems/sceneitem.h"
#include "engine/events/events.h"

namespace pawlette {

class BookManager;
class CountryInfoManager;

struct BookServices {
  static constexpr const char* kEditorScene = "core.booksystem.scenes.editorscene";
  static constexpr const char* kBookActivitiesScene = "scenes.bookactivities";

  std::shared_ptr<BookManager> bookManager;
  std::shared_ptr<CountryInfoManager> countries;
  std::optional<std::string> selectedCountry;
  std::optional<std::string> backToBookId;
  std::function<void(const SceneItemPtr& game, const engine::EventValue& params)> gameCompleted;
};

inline BookServices gBookServices;

// The scene parameter of "scenes.bookactivities".
struct BookActivitiesParams {
  std::string bookId;
};

// Whether a name taken from book data can stand as one piece of a file path: letters,
// digits, "_", "-" and "." only, not empty, and neither "." nor "..".
bool isPlainName(std::string_view name);

}  // namespace pawlette
