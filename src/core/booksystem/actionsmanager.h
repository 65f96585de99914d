#pragma once
// The behaviour of a book scene without code. The scene, its pages and every item of its
// layers may carry an `actions` text of rules; each rule binds an event on its source to a
// callback that acts on items by id (show, hide, tweens, sounds, emitters, skeletons, in-page
// games, timed sequences, book navigation). The scene's named sequences run tasks of rules of
// the same language on timers.
//
// Rule syntax, cut without trimming and without escapes: rules are split at ";"; a rule is
// "event:body" (further ":" pieces are ignored); the body's first balanced parentheses hold
// "callback,[id|id],[param|param]" split at ","; the two lists drop their first and last
// characters and split at "|"; the parameters "true" and "false" become booleans. Without an
// id list a rule acts on its source's own id; a task rule without one acts on nothing; "[]"
// is one empty id, which finds no item and runs the callback once without one.
//
// One manager per book scene, held in a shared pointer and living as long as the scene. It
// keeps itself alive while it runs a rule, so a rule may end the scene (and the manager)
// from inside its own callback: the rest of that rule then does nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/booksystem/scenelayer.h"
#include "engine/events/events.h"
#include "engine/time/timers.h"

namespace pawlette {

class XmlNode;

// A parameter of a rule: a text, or one of the booleans written "true" and "false".
using ActionParam = std::variant<std::string, bool>;

struct ActionRule {
  std::string event;
  SceneItemPtr source;  // null for a sequence task's rules (the source "sequencer")
  std::string callback;
  std::vector<std::string> affected;
  std::vector<ActionParam> params;

  // The parameter as text ("true" and "false" for the booleans), as a number (nothing for a
  // boolean or a text that is no number), or as a flag: given and not false.
  std::optional<std::string> text(size_t index) const;
  std::optional<double> number(size_t index) const;
  bool flag(size_t index) const;
};
using ActionRulePtr = std::shared_ptr<ActionRule>;

// An event source that no layer built: a page or the book scene itself. It has an id and a
// display group for its events, and nothing to build.
class ActionSource : public SceneItem {
 public:
  ActionSource(std::string id, engine::GroupPtr group) {
    pId = std::move(id);
    pType = "source";
    pDisplayGroup = std::move(group);
  }
  engine::DisplayObjectPtr build(const std::string&, const XmlNode&, const std::string&, engine::BaseDir,
                                 const SceneItemPtr&) override {
    return pDisplayGroup;
  }
  void destroy() override {}
};

class ActionsManager : public ActionsManagerHooks, public std::enable_shared_from_this<ActionsManager> {
 public:
  static constexpr const char* kPause = "pause";

  struct Task {
    double pTime = 0;
    bool pause = false;  // the marker "pause" in place of rules
    std::vector<ActionRulePtr> pActions;
    const XmlNode* XML = nullptr;
  };
  struct Sequence {
    std::string id;
    size_t pIndex = 1;  // 1-based
    engine::TimerId pTimer = 0;  // 0: none; the sequence runs while it holds one
    bool pRunningTask = false;   // its task's rules are running: it counts as running too
    std::vector<Task> pTasks;
    int pCurrentLoop = 1;
    int pLoops = 1;  // 0: endless
    const XmlNode* XML = nullptr;
  };

  // bookScene is what the paragraph operations receive; it may be null.
  static std::shared_ptr<ActionsManager> create(engine::Scene* bookScene);

  // Registration (ActionsManagerHooks).
  void addItem(const SceneItemPtr& item) override;
  void addActions(const SceneItemPtr& source, const std::string& text) override;
  static std::vector<ActionRulePtr> parseActions(const SceneItemPtr& source, const std::string& text);
  // The element (and its document) must live as long as the manager.
  void addSequences(const XmlNode* sequences);
  void addSequence(const XmlNode& sequence);
  void removeAction(const ActionRulePtr& rule);

  // Queries.
  SceneItemPtr getItemById(const std::string& id) const;
  std::vector<ActionRulePtr> getItemActions(const SceneItem* source) const;
  std::vector<ActionRulePtr> getItemActionsByEvent(const SceneItem* source, const std::string& event) const;
  std::vector<std::string> getSequencesId() const;
  const Sequence* getSequence(const std::string& id) const;
  static std::string actionsToString(const std::vector<ActionRulePtr>& rules);
  static std::string taskToString(const Task& task);

  // Binding. Every rule of a source and event runs, in list order, then the event counts as
  // handled (a touch or tap goes no further down the display list). Disabling removes only
  // the listeners bound here; an item keeps its own.
  void enableActions();
  void disableActions();
  void enableTouchActions();
  void disableTouchActions();
  bool touchActionsEnabled() const { return pTouchActionsEnabled; }

  // Running. event is the triggering event, null when a sequence task runs the rule.
  void processEvent(const engine::Event* event, const ActionRule& rule);
  void playSequence(const std::string& id);
  void stopSequence(const std::string& id);
  void stopAllSequences();
  void nextSequenceTask(Sequence& sequence);

  void showItem(const SceneItemPtr& item, const ActionRule& rule);
  void hideItem(const SceneItemPtr& item, const ActionRule& rule);
  void playTransition(const SceneItemPtr& item, const std::string& transitionId);
  void stopTransitions(const SceneItemPtr& item);

  // Drops the scene, the items and the rules and cancels every sequence's timer; nothing the
  // manager bound runs after this.
  void destroy();
  bool destroyed() const { return destroyed_; }

  engine::Scene* pBookScene = nullptr;
  std::vector<SceneItemPtr> pItems;
  std::vector<ActionRulePtr> pActions;
  bool pTouchActionsEnabled = false;
  std::map<std::string, std::shared_ptr<Sequence>> pSequences;
  const XmlNode* pSequencesXML = nullptr;

 private:
  ActionsManager() = default;
  struct Binding {
    ActionRulePtr rule;
    engine::ListenerId handler = 0;
    std::weak_ptr<engine::DisplayObject> boundTo;
  };
  // Binds the rules that pass the filter, one listener per source group and event.
  void bind(bool touchOnly);
  void unbind(bool touchOnly);
  void startTimer(Sequence& sequence, double delayMs);
  void cancelTimer(Sequence& sequence);
  void announceTask(const Sequence& sequence);

  std::vector<Binding> bindings_;
  bool destroyed_ = false;
};

// Whether the event name is one of the two that come from a finger ("touch", "tap").
bool isTouchEvent(const std::string& event);
// Whether a rule's callback name is one the manager runs; any other does nothing.
bool isActionCallback(std::string_view name);

}  // namespace pawlette
