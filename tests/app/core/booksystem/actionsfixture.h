#pragma once
// A layer of the layers fixture pack built with an actions manager, the sound manager on the
// pack's sounds ("tap", and the voices "one" and "two"), and an item type "recorder" that
// writes every item operation the callbacks call into a journal. A recorder is a 100 x 100
// square, so a finger can land on it.
#include <memory>
#include <string>
#include <vector>

#include "core/booksystem/actionsmanager.h"
#include "core/booksystem/actiontarget.h"
#include "core/booksystem/sceneitems/itemtypes.h"
#include "core/soundmanager.h"
#include "tests/app/core/booksystem/layerfixture.h"

namespace actions_test {

struct Journal {
  std::vector<std::string> lines;
  // Run by the operation "reset" of the recorder with this id, after it is written down.
  std::string resetId;
  std::function<void()> onReset;
};
inline Journal* gJournal = nullptr;

class RecordingTarget : public pawlette::SceneItem, public pawlette::ActionTarget {
 public:
  engine::DisplayObjectPtr build(const std::string& id, const pawlette::XmlNode& element, const std::string&,
                                 engine::BaseDir, const pawlette::SceneItemPtr&) override {
    pId = id;
    pType = "recorder";
    pItemXML = &element;
    pDisplayGroup = engine::Group::create();
    pDisplayGroup->anchorChildren = true;
    engine::RectShape::create(pDisplayGroup.get(), 100, 100);
    return pDisplayGroup;
  }
  void destroy() override {
    if (pDisplayGroup) pDisplayGroup->removeSelf();
  }
  void write(const std::string& line) { gJournal->lines.push_back(pId + " " + line); }
  static std::string number(const std::optional<double>& v) { return v ? std::to_string(static_cast<int>(*v)) : "none"; }

  void startGame(std::optional<int> level) override { write("startGame " + number(level)); }
  void update(std::optional<double> iteration, std::optional<double> maxIterations) override {
    write("update " + number(iteration) + "/" + number(maxIterations));
  }
  void reset() override {
    write("reset");
    if (gJournal->onReset && gJournal->resetId == pId) gJournal->onReset();
  }
  void playAnimation(const pawlette::ActionRule& rule) override { write("play " + rule.callback); }
  void playAnimationRandomLoop(const pawlette::ActionRule& rule) override { write("playRandomLoop " + rule.callback); }
  void stopAnimation() override { write("stop"); }
  void nextParagraph(const pawlette::ActionRule& rule, engine::Scene* scene) override {
    write(std::string("nextParagraph ") + (scene ? "scene" : "none"));
  }
  void previousParagraph(const pawlette::ActionRule& rule, engine::Scene* scene) override {
    write(std::string("previousParagraph ") + (scene ? "scene" : "none"));
  }
  void gotoPage(const std::optional<std::string>& page) override { write("gotoPage " + page.value_or("none")); }
};

struct ActionsApp : layers_test::LayerApp {
  ActionsApp() {
    gJournal = &journal;
    pawlette::ItemTypes::registerType("recorder", [] { return std::make_shared<RecordingTarget>(); });
    pawlette::gSoundManager = std::make_unique<pawlette::SoundManager>();
    pawlette::gSoundManager->init();
    pawlette::gSoundManager->preload("tap", "resource/common/sound/tap.mp3");
    pawlette::gSoundManager->preload("one", "resource/speech/en/one.wav");
    pawlette::gSoundManager->preload("two", "resource/speech/en/two.wav");
    manager = pawlette::ActionsManager::create(nullptr);
    actions = manager.get();
  }
  ~ActionsApp() {
    layer.reset();
    manager->destroy();
    pawlette::gSoundManager.reset();
    pawlette::ItemTypes::unregisterType("recorder");
    gJournal = nullptr;
  }

  // Builds the layer's items with the manager and binds their rules.
  void bind(const std::string& items) {
    build(items);
    manager->enableActions();
  }
  // A sequences element of the given sequence elements, kept alive here.
  void sequences(const std::string& inner) {
    sequencesDocument = pawlette::newParser().ParseXmlText("<sequences>" + inner + "</sequences>");
    manager->addSequences(sequencesDocument->child("sequences"));
  }
  engine::GroupPtr group(const std::string& id) { return layer->getItemById(id)->pDisplayGroup; }
  std::vector<std::string> taken() {
    auto out = journal.lines;
    journal.lines.clear();
    return out;
  }

  Journal journal;
  std::shared_ptr<pawlette::ActionsManager> manager;
  std::unique_ptr<pawlette::XmlNode> sequencesDocument;
};

}  // namespace actions_test
