// The books of the pack, each resource/books/<book>/scenes.xml with its files beside it. A
// book must read as the book player reads it, and everything its scenes name must be there:
// - the book has an id and its scenes have ids and a type the loading scene opens;
// - every scene has pages, each with a number for bound1, and layers whose items follow the
//   layer rules, their files named from the book's folder;
// - every sound it preloads is there, and every voice in every language;
// - every action rule reads, names a callback the player runs, and names items, sequences,
//   sounds and transitions the scene has;
// - every sequence has tasks, each with a number for time, and does not end on a pause;
// - every text item has its text in every language, in letters its font can draw;
// - every trace-the-shapes item has its files, and shapes that can be traced (traceshapes.h).
#include <map>
#include <set>

#include "core/booksystem/actionsmanager.h"
#include "core/booksystem/sceneitems/games/language/traceshapes.h"
#include "core/booksystem/sceneitems/games/paintandcolor/colourasreference.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/booksystem/scenes/loading.h"
#include "core/libs/xmlparser.h"
#include "engine/system/log.h"
#include "packcheck/checks.h"
#include "packcheck/traceshapes.h"

namespace pawlette::packcheck {
namespace {

constexpr int kMaxDepth = 64;
constexpr const char* kBooks = "resource/books";

// The sounds the app keeps loaded for every screen.
const std::set<std::string> kKeptSounds{"splash", "gamecompleted", "menu", "ingame", "tap",
                                        "gameok", "gamewrong", "gamesnap", "flipcard"};
// Callbacks whose first parameter, or every parameter, is a sound id.
const std::set<std::string> kSoundCallbacks{"playMusic", "playAmbience", "playFX", "playVoiceOff"};
// Callbacks that act on the items of their id list.
const std::set<std::string> kItemCallbacks{
    "show", "hide", "stopTransitions", "startEmitter", "pauseEmitter", "stopEmitter", "setAnimation", "addAnimation",
    "startGame", "update", "reset", "resetText", "play", "playRandomLoop", "stop", "nextParagraph",
    "previousParagraph", "gotoPage", "playTransition"};

struct SceneCheck {
  const fs::path& pack;
  const std::string& name;  // the book file
  const std::string& folder;
  const std::vector<std::string>& languages;
  const std::vector<FontRule>& substitutions;
  PackFonts& fonts;
  Report& report;
  std::string sceneId;
  std::map<std::string, const XmlNode*> items;  // by id, the first of each
  std::set<std::string> sources;                 // ids item callbacks find: the items and the scene
  std::set<std::string> sounds;
  std::set<std::string> sequences;
  std::set<std::string> sceneIds;                // of the whole book

  void fail(const std::string& message) { report.fail(name, "scene \"" + sceneId + "\": " + message); }

  void collectItems(const XmlNode& parent, int depth = 0) {
    if (depth > kMaxDepth) return;  // the layer check reports it
    for (const XmlNode* item : parent.children("item")) {
      if (auto id = item->attr("id")) {
        items.emplace(*id, item);
        sources.insert(*id);
      }
      collectItems(*item, depth + 1);
    }
  }

  void preloads(const XmlNode* preloading) {
    if (!preloading) return;
    for (const XmlNode* sound : preloading->children("sound")) {
      const bool common = sound->attr("iscommonresource") == std::optional<std::string>("1");
      const std::string file = (common ? std::string("resource/common/") : folder) + trimmedText(*sound);
      if (!isFile(pack / file)) fail("preloads the sound " + file + ", which is missing");
      sounds.insert(sound->attr("id").value_or(""));
    }
    for (const XmlNode* speech : preloading->children("speech")) {
      const bool common = speech->attr("iscommonresource") == std::optional<std::string>("1");
      for (const auto& lang : languages) {
        const std::string file = (common ? std::string("resource/") : folder) + "speech/" + lang + "/" + trimmedText(*speech);
        if (!isFile(pack / file)) fail("preloads the voice " + file + ", which is missing");
      }
      sounds.insert(speech->attr("id").value_or(""));
    }
  }

  bool hasTransition(const XmlNode& item, const std::string& id) const {
    if (const XmlNode* transitions = item.child("transitions"))
      for (const XmlNode* t : transitions->children("transition"))
        if (t->attr("id") == std::optional<std::string>(id)) return true;
    return false;
  }

  void rule(const ActionRule& r, const std::string& where) {
    const std::string text = where + " has the rule " + ActionsManager::actionsToString({std::make_shared<ActionRule>(r)});
    if (!isActionCallback(r.callback)) return fail(text + ", whose callback the book player does not know");
    if (kItemCallbacks.count(r.callback)) {
      for (const auto& id : r.affected) {
        if (!sources.count(id)) fail(text + ", which names the item \"" + id + "\" the scene lacks");
        auto it = items.find(id);
        if (r.callback == "playTransition" && it != items.end() && !hasTransition(*it->second, r.text(0).value_or("")))
          fail(text + ", but the item \"" + id + "\" has no transition \"" + r.text(0).value_or("") + "\"");
      }
      if (r.affected.empty()) fail(text + ", which acts on no item");
    }
    if ((r.callback == "playSequence" || r.callback == "stopSequence") && !sequences.count(r.text(0).value_or("")))
      fail(text + ", which names the sequence \"" + r.text(0).value_or("") + "\" the scene lacks");
    if (r.callback == "gotoScene" && !sceneIds.count(r.text(0).value_or("")))
      fail(text + ", which names the scene \"" + r.text(0).value_or("") + "\" the book lacks");
    std::vector<std::string> named;
    if (kSoundCallbacks.count(r.callback)) named.push_back(r.text(0).value_or(""));
    if (r.callback == "playVoiceOffSequence")
      for (size_t i = 0; i < r.params.size(); ++i) named.push_back(*r.text(i));
    for (const auto& id : named)
      if (!sounds.count(id) && !kKeptSounds.count(id)) fail(text + ", which plays the sound \"" + id + "\" the scene does not load");
  }

  // The rules of an actions text of the source with that id (none: a task's), each checked;
  // a text that does not read is reported.
  void actions(const std::string& text, const std::string& where, const std::optional<std::string>& sourceId) {
    engine::log::Capture log;
    auto source = sourceId ? std::make_shared<ActionSource>(*sourceId, nullptr) : nullptr;
    const auto rules = ActionsManager::parseActions(source, text);
    for (const auto& line : log.lines()) fail(where + ": " + line);
    for (const auto& r : rules) rule(*r, where);
  }

  void itemActions(const XmlNode& parent, int depth = 0) {
    if (depth > kMaxDepth) return;
    for (const XmlNode* item : parent.children("item")) {
      const std::string id = item->attr("id").value_or("");
      // Without an id list an item's rule acts on the item itself.
      if (auto text = item->attr("actions")) actions(*text, "the item \"" + id + "\"", id);
      if (item->attr("type") == std::optional<std::string>("simpletext")) texts(*item, id);
      if (item->attr("gamemodule") == std::optional<std::string>(GameColourAsReference::kModule))
        checkColourGame(pack, name, *item, folder, report);
      if (item->attr("gamemodule") == std::optional<std::string>(GameTraceShapes::kModule))
        checkTraceShapesItem(pack, name, *item, folder, report);
      itemActions(*item, depth + 1);
    }
  }

  void texts(const XmlNode& item, const std::string& id) {
    const auto all = item.children("translation");
    const std::string font = item.attr("font").value_or("");
    for (const auto& lang : languages) {
      const XmlNode* shown = all.size() == 1 ? all[0] : nullptr;
      for (const XmlNode* t : all)
        if (t->attr("lang") == std::optional<std::string>(lang) && !t->text().empty()) shown = t;
      if (!shown) {
        fail("the text item \"" + id + "\" has no text in \"" + lang + "\"");
        continue;
      }
      std::string file;
      const std::string drawnIn = substitutedFont(font, lang, substitutions);
      if (const std::string missing = fonts.missing(drawnIn, shown->text(), &file); !missing.empty())
        fail("the text item \"" + id + "\" in \"" + lang + "\" has letters the font \"" + drawnIn + "\" (" + file +
             ") lacks, which show as boxes: " + missing);
    }
  }

  void sequence(const XmlNode& s) {
    const std::string id = s.attr("id").value_or("");
    const auto tasks = s.children("task");
    for (size_t i = 0; i < tasks.size(); ++i) {
      const std::string text = tasks[i]->attr("actions").value_or("");
      const std::string where = "the sequence \"" + id + "\", task " + std::to_string(i + 1);
      if (text == ActionsManager::kPause) {
        if (i + 1 == tasks.size()) fail("the sequence \"" + id + "\" ends on a pause, which cannot be its last task");
        continue;
      }
      if (!numberAttr(*tasks[i], "time")) fail(where + " has no number for its time");
      actions(text, where, std::nullopt);
    }
  }

  void check(const XmlNode& scene) {
    sceneId = scene.attr("id").value_or("");
    if (sceneId.empty()) fail("has no id");
    const std::string type = scene.attr("type").value_or("");
    if (!BookLoadingScene::sceneForType(type)) fail("has the type \"" + type + "\", which the book player cannot open");
    sources.insert(sceneId);
    const XmlNode* pages = scene.child("pages");
    if (!pages || pages->children("page").empty()) fail("has no pages");
    if (pages)
      for (const XmlNode* page : pages->children("page")) {
        if (!numberAttr(*page, "bound1")) fail("the page \"" + page->attr("id").value_or("") + "\" has no number for bound1");
      }
    const XmlNode* layers = scene.child("layers");
    if (!layers) fail("has no layers");
    if (layers)
      for (const XmlNode* layer : layers->children("layer")) collectItems(*layer);
    preloads(scene.child("preloading"));
    if (const XmlNode* s = scene.child("sequences"))
      for (const XmlNode* q : s->children("sequence")) {
        if (q->children("task").empty()) fail("the sequence \"" + q->attr("id").value_or("") + "\" has no tasks");
        sequences.insert(q->attr("id").value_or(""));
      }

    if (auto text = scene.attr("actions")) actions(*text, "the scene", sceneId);
    if (pages)
      for (const XmlNode* page : pages->children("page")) {
        const std::string id = page->attr("id").value_or("");
        if (auto text = page->attr("actions")) actions(*text, "the page \"" + id + "\"", id);
      }
    if (layers)
      for (const XmlNode* layer : layers->children("layer")) {
        checkLayerElement(pack, name, *layer, folder, report);
        itemActions(*layer);
      }
    if (const XmlNode* s = scene.child("sequences"))
      for (const XmlNode* q : s->children("sequence")) sequence(*q);
  }
};

void checkBook(const fs::path& pack, const fs::path& file, const std::vector<std::string>& languages,
               const std::vector<FontRule>& substitutions, PackFonts& fonts, Report& report) {
  const std::string name = relName(pack, file);
  const std::string folder = fs::path(name).parent_path().generic_string() + "/";
  report.checked();
  std::unique_ptr<XmlNode> root;
  try {
    root = XmlParser().ParseXmlText(readWhole(file).value_or(""));
  } catch (const XmlError&) {
    return;  // the XML check reports it
  }
  const XmlNode* book = root->child("book");
  if (!book) return report.fail(name, "has no book element");
  if (book->attr("id").value_or("").empty()) report.fail(name, "the book has no id");
  const XmlNode* scenes = book->child("scenes");
  if (!scenes || scenes->children("scene").empty()) return report.fail(name, "the book has no scenes");
  std::set<std::string> ids;
  for (const XmlNode* scene : scenes->children("scene")) ids.insert(scene->attr("id").value_or(""));
  for (const XmlNode* scene : scenes->children("scene")) {
    SceneCheck check{pack, name, folder, languages, substitutions, fonts, report};
    check.sceneIds = ids;
    check.check(*scene);
  }
}

}  // namespace

void checkBooks(const fs::path& pack, const std::vector<std::string>& languages, const std::vector<FontRule>& substitutions,
                Report& report) {
  if (!isFolder(pack / kBooks)) return;
  PackFonts fonts(pack);
  for (const auto& file : filesUnder(pack / kBooks))
    if (file.filename() == "scenes.xml") checkBook(pack, file, languages, substitutions, fonts, report);
}

}  // namespace pawlette::packcheck
