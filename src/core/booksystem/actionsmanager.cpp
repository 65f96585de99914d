/*
 * Parses rule texts into ActionRule objects, binds them to listeners on display groups and runs
 * them through a table keyed by callback name. A triggered listener hands its rules to
 * processEvent, which looks up each affected id in pItems and calls the table entry, and that
 * entry acts on the manager, an ActionTarget, a skeleton, an emitter, the sounds or the book
 * manager. Sequences use the same path with a null event: nextSequenceTask runs one task's rules,
 * then sets a timer that calls it again. Rules added after enableActions stay silent until it is
 * called again. Listeners and timers hold weak pointers and the code checks destroyed_, because a
 * rule may end the manager while it runs.
 */
#include "core/booksystem/actionsmanager.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/booksystem/actiontarget.h"
#include "core/booksystem/bookmanager.h"
#include "core/booksystem/bookservices.h"
#include "core/booksystem/sceneitems/itemvalues.h"
#include "core/booksystem/sceneitems/sceneitememitter.h"
#include "core/config.h"
#include "core/factories/spineobject.h"
#include "core/libs/xmlparser.h"
#include "core/soundmanager.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// Every cut of the text at sep, empty pieces included: "a||b" is "a", "", "b".
std::vector<std::string> cut(std::string_view text, char sep) {
  // The result holds at least one piece, since an empty text gives one empty string. parseActions
  // relies on that when it reads element 0 unchecked.
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = text.find(sep, from)) != std::string_view::npos; from = at + 1)
    out.emplace_back(text.substr(from, at - from));
  // After a separator at the very end, from equals the text's size, which substr still accepts, so
  // "a|" gives "a" and "".
  out.emplace_back(text.substr(from));
  return out;
}

// The inside of the first balanced pair of parentheses, or nothing.
std::optional<std::string_view> firstCall(std::string_view body) {
  // Text before the first parenthesis and after its partner is ignored: "x(show,[a(1)|b])y" gives
  // "show,[a(1)|b]". The result is a view into body, so body must outlive it.
  const size_t open = body.find('(');
  if (open == std::string_view::npos) return std::nullopt;
  int depth = 0;
  for (size_t i = open; i < body.size(); ++i) {
    if (body[i] == '(') ++depth;
    if (body[i] == ')' && --depth == 0) return body.substr(open + 1, i - open - 1);
  }
  // Reached when the first parenthesis is never closed, as in "(show,[a]".
  return std::nullopt;
}

// A bracketed list: its first and last characters dropped, the rest cut at "|".
std::vector<std::string> bracketed(std::string_view piece) {
  // The outer characters are dropped without a look at what they are: "[a|b]" gives "a" and "b",
  // and "xa|by" gives the same. The size test keeps size() - 2 from wrapping round; a shorter
  // piece yields one empty string.
  const std::string_view inner = piece.size() >= 2 ? piece.substr(1, piece.size() - 2) : std::string_view();
  return cut(inner, '|');
}

// Booleans turn back into the words they were parsed from, so a parameter reads the same as text
// whichever form it is held in.
std::string paramText(const ActionParam& p) {
  if (const bool* b = std::get_if<bool>(&p)) return *b ? "true" : "false";
  return std::get<std::string>(p);
}

// The separator goes before each value but the first: {"a", "b"} with "|" gives "a|b". T is
// deduced from both the values and show, so show must take exactly the element type.
template <class T>
std::string joined(const std::vector<T>& values, const char* sep, std::string (*show)(const T&)) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? sep : "") + show(values[i]);
  return out;
}

// Lets plain strings pass through joined, which needs a function to show each value.
std::string same(const std::string& s) { return s; }

// Null while no book manager is set, so callers test the result before using it.
BookManager* bookManager() { return gBookServices.bookManager.get(); }

// One call of a callback: the affected item (possibly none), the rule and its event.
struct Call {
  // References only, so a Call is good for the length of one run; a callback that needs something
  // later has to copy it.
  ActionsManager& manager;
  const SceneItemPtr& item;
  const ActionRule& rule;
  const engine::Event* event;

  // A cast of a null item gives null, so a missing item and one that is no ActionTarget look alike
  // to the callbacks.
  ActionTarget* target() const { return dynamic_cast<ActionTarget*>(item.get()); }
  // The skeleton is the item's display group, not the item itself, unlike the other two casts.
  SpineObject* skeleton() const { return item ? dynamic_cast<SpineObject*>(item->pDisplayGroup.get()) : nullptr; }
  SceneItemEmitter* emitter() const { return dynamic_cast<SceneItemEmitter*>(item.get()); }
  // Nothing when a sequence task runs the rule, as there is no event then, and nothing when the
  // event lacks the field.
  std::optional<double> field(const char* name) const {
    if (!event || !event->has(name)) return std::nullopt;
    return event->number(name);
  }
};

struct Callback {
  // When true, processEvent skips ids that match no item. When false, the callback runs once per
  // listed id, found or not, so playMusic with "[a|b]" is called twice.
  bool needsItem;
  std::function<void(const Call&)> run;
};

// fn runs before this returns, which is why the callers' lambdas may capture their locals by
// reference.
void withSounds(const std::function<void(SoundManager&)>& fn) {
  if (gSoundManager) fn(*gSoundManager);
}

// The transparent comparator std::less<> lets isActionCallback look up a string_view without
// building a string.
const std::map<std::string, Callback, std::less<>>& callbacks() {
  using C = const Call&;
  // Built on the first call and shared by all managers, so the entries capture nothing and take
  // their state from the Call.
  static const std::map<std::string, Callback, std::less<>> table = {
      {"show", {true, [](C c) { c.manager.showItem(c.item, c.rule); }}},
      {"hide", {true, [](C c) { c.manager.hideItem(c.item, c.rule); }}},
      // Logs its own problems, the missing item among them.
      {"playTransition", {false, [](C c) { c.manager.playTransition(c.item, c.rule.text(0).value_or("")); }}},
      {"stopTransitions", {true, [](C c) { c.manager.stopTransitions(c.item); }}},
      {"playSequence", {false, [](C c) { c.manager.playSequence(c.rule.text(0).value_or("")); }}},
      {"stopSequence", {false, [](C c) { c.manager.stopSequence(c.rule.text(0).value_or("")); }}},
      {"stopAllSequences", {false, [](C c) { c.manager.stopAllSequences(); }}},
      {"playMusic", {false, [](C c) {
         // A missing second parameter, or one that is no number, gives 0. The boolean "true" is no
         // number either, so here it does not mean endless as it does for playFX.
         withSounds([&](SoundManager& s) { s.playMusic(c.rule.text(0).value_or(""), static_cast<int>(c.rule.number(1).value_or(0))); });
       }}},
      {"stopMusic", {false, [](C) { withSounds([](SoundManager& s) { s.stopMusic(); }); }}},
      {"pauseMusic", {false, [](C) { withSounds([](SoundManager& s) { s.pauseMusic(); }); }}},
      {"resumeMusic", {false, [](C) { withSounds([](SoundManager& s) { s.resumeMusic(); }); }}},
      {"playAmbience", {false, [](C c) { withSounds([&](SoundManager& s) { s.playAmbience(c.rule.text(0).value_or("")); }); }}},
      {"stopAmbience", {false, [](C) { withSounds([](SoundManager& s) { s.stopAmbience(); }); }}},
      {"pauseAmbience", {false, [](C) { withSounds([](SoundManager& s) { s.pauseAmbience(); }); }}},
      {"resumeAmbience", {false, [](C) { withSounds([](SoundManager& s) { s.resumeAmbience(); }); }}},
      {"playFX", {false, [](C c) {
         // The second parameter "true" repeats for ever; a third that reads 1 keeps the effect
         // to the effects channel, and only while that is free.
         const bool endless = c.rule.params.size() > 1 && c.rule.params[1] == ActionParam(true);
         // "[pop|true]" gives kForever, "[pop|2]" gives 2 and "[pop]" gives 0.
         const int loops = endless ? engine::Audio::kForever : static_cast<int>(c.rule.number(1).value_or(0));
         // An empty optional never equals 1.0, so a missing third parameter reads as false.
         withSounds([&](SoundManager& s) { s.playFX(c.rule.text(0).value_or(""), loops, c.rule.number(2) == 1.0); });
       }}},
      {"stopFX", {false, [](C) { withSounds([](SoundManager& s) { s.stopFX(); }); }}},
      {"playVoiceOff", {false, [](C c) { withSounds([&](SoundManager& s) { s.playVoiceOff(c.rule.text(0).value_or("")); }); }}},
      {"playVoiceOffSequence", {false, [](C c) {
         // Each parameter is an id here; paramText keeps one written "true" or "false" as that
         // word.
         std::vector<std::string> ids;
         for (const auto& p : c.rule.params) ids.push_back(paramText(p));
         withSounds([&](SoundManager& s) { s.playVoiceOffSequence(ids); });
       }}},
      {"stopVoiceOff", {false, [](C) { withSounds([](SoundManager& s) { s.stopVoiceOff(); }); }}},
      {"pauseVoiceOff", {false, [](C) { withSounds([](SoundManager& s) { s.pauseVoiceOff(); }); }}},
      {"resumeVoiceOff", {false, [](C) { withSounds([](SoundManager& s) { s.resumeVoiceOff(); }); }}},
      {"startEmitter", {true, [](C c) { if (auto* e = c.emitter()) e->start(); }}},
      {"pauseEmitter", {true, [](C c) { if (auto* e = c.emitter()) e->pause(); }}},
      {"stopEmitter", {true, [](C c) { if (auto* e = c.emitter()) e->stop(); }}},
      {"setAnimation", {true, [](C c) {
         // Items whose display group is no skeleton are passed over. The second parameter goes
         // through flag, so "[walk|0]" counts as true and only "false" or leaving it out gives
         // false.
         if (auto* s = c.skeleton()) s->setAnimation(0, c.rule.text(0).value_or(""), c.rule.flag(1));
       }}},
      {"addAnimation", {true, [](C c) {
         // A missing delay is 0: queued after the animation before it ends.
         if (auto* s = c.skeleton()) s->addAnimation(0, c.rule.text(0).value_or(""), c.rule.flag(1), c.rule.number(2).value_or(0));
       }}},
      {"startGame", {true, [](C c) { if (auto* t = c.target()) t->startGame(std::nullopt); }}},
      {"gotoScene", {false, [](C c) { if (auto* b = bookManager()) b->gotoScene(c.rule.text(0).value_or("")); }}},
      {"startReading", {false, [](C) { if (auto* b = bookManager()) b->startReading(); }}},
      {"notifyProgManager", {false, [](C c) {
         if (!gBookServices.gameCompleted) return;
         // Stays default-constructed when there is no event or it has no "params" field; the
         // handler is called all the same.
         engine::EventValue params;
         if (c.event)
           if (auto it = c.event->fields.find("params"); it != c.event->fields.end()) params = it->second;
         // The item may be null, as this entry does not ask for one.
         gBookServices.gameCompleted(c.item, params);
       }}},
      {"update", {true, [](C c) { if (auto* t = c.target()) t->update(c.field("iteration"), c.field("maxiterations")); }}},
      {"reset", {true, [](C c) { if (auto* t = c.target()) t->reset(); }}},
      {"resetText", {true, [](C c) { if (auto* t = c.target()) t->reset(); }}},
      {"play", {true, [](C c) { if (auto* t = c.target()) t->playAnimation(c.rule); }}},
      {"playRandomLoop", {true, [](C c) { if (auto* t = c.target()) t->playAnimationRandomLoop(c.rule); }}},
      {"stop", {true, [](C c) { if (auto* t = c.target()) t->stopAnimation(); }}},
      {"nextParagraph", {true, [](C c) { if (auto* t = c.target()) t->nextParagraph(c.rule, c.manager.pBookScene); }}},
      {"previousParagraph", {true, [](C c) { if (auto* t = c.target()) t->previousParagraph(c.rule, c.manager.pBookScene); }}},
      {"gotoPage", {true, [](C c) { if (auto* t = c.target()) t->gotoPage(c.rule.text(0)); }}},
  };
  return table;
}

}  // namespace

bool isTouchEvent(const std::string& event) { return event == "touch" || event == "tap"; }

bool isActionCallback(std::string_view name) { return callbacks().count(name) > 0; }

std::optional<std::string> ActionRule::text(size_t index) const {
  if (index >= params.size()) return std::nullopt;
  return paramText(params[index]);
}

std::optional<double> ActionRule::number(size_t index) const {
  if (index >= params.size()) return std::nullopt;
  // Null for a boolean, which is how "true" and "false" come to have no number.
  const auto* s = std::get_if<std::string>(&params[index]);
  return s ? toNumber(*s) : std::nullopt;
}

// Any text counts as set, even an empty one or "0", because a text never equals the boolean false.
bool ActionRule::flag(size_t index) const { return index < params.size() && params[index] != ActionParam(false); }

std::shared_ptr<ActionsManager> ActionsManager::create(engine::Scene* bookScene) {
  // The constructor is private, so make_shared cannot reach it. The shared pointer is needed from
  // the start, as shared_from_this and weak_from_this depend on it.
  std::shared_ptr<ActionsManager> manager(new ActionsManager());
  manager->pBookScene = bookScene;
  return manager;
}

// --- registration -------------------------------------------------------------------------

void ActionsManager::addItem(const SceneItemPtr& item) {
  // Order matters: getItemById takes the first item with a matching id.
  if (item && !destroyed_) pItems.push_back(item);
}

void ActionsManager::addActions(const SceneItemPtr& source, const std::string& text) {
  if (destroyed_) return;
  auto rules = parseActions(source, text);
  // Appending keeps the order of the text, which is also the order in which the rules of one event
  // run.
  pActions.insert(pActions.end(), rules.begin(), rules.end());
}

// "tap:(show,[a|b],[200|true])" becomes event "tap", callback "show", affected ids "a" and "b",
// and parameters "200" and the boolean true. A piece that cannot be read is logged and left out
// while the others are kept.
std::vector<ActionRulePtr> ActionsManager::parseActions(const SceneItemPtr& source, const std::string& text) {
  std::vector<ActionRulePtr> rules;
  for (const std::string& piece : cut(text, ';')) {
    const auto parts = cut(piece, ':');
    // An empty text and a trailing ";" both leave an empty piece, which has no ":" and is
    // therefore logged here.
    if (parts.size() < 2) {
      engine::log::write("Syntax Error in Actions: " + text);
      continue;
    }
    const auto call = firstCall(parts[1]);
    if (!call) {
      engine::log::write("No callback defined: " + text);
      continue;
    }
    auto rule = std::make_shared<ActionRule>();
    rule->event = parts[0];
    rule->source = source;
    // Pieces after the third are ignored.
    const auto args = cut(*call, ',');
    // The name is not checked against the table; processEvent passes over one it does not know.
    rule->callback = args[0];
    if (args.size() > 1)
      rule->affected = bracketed(args[1]);
    else if (source)
      rule->affected = {source->pId};
    if (args.size() > 2)
      for (auto& p : bracketed(args[2])) {
        // Only the exact lower-case words become booleans; "True" or " true" stays text.
        if (p == "true" || p == "false")
          rule->params.emplace_back(p == "true");
        else
          rule->params.emplace_back(std::move(p));
      }
    rules.push_back(std::move(rule));
  }
  return rules;
}

void ActionsManager::addSequences(const XmlNode* sequences) {
  if (!sequences || destroyed_) return;
  pSequencesXML = sequences;
  for (const XmlNode* sequence : sequences->children("sequence")) addSequence(*sequence);
}

void ActionsManager::addSequence(const XmlNode& element) {
  auto sequence = std::make_shared<Sequence>();
  sequence->id = element.attr("id").value_or("");
  sequence->XML = &element;
  // Without the attribute the tasks run once; 0 repeats them without end.
  sequence->pLoops = static_cast<int>(numberAttr(element, "loop", 1));
  for (const XmlNode* taskElement : element.children("task")) {
    Task task;
    task.XML = taskElement;
    task.pTime = numberAttr(*taskElement, "time", 0);
    const std::string actions = taskElement->attr("actions").value_or("");
    // Only the exact word makes a pause. A task without an actions attribute is still filed, with
    // no rules, and so works as a plain delay.
    if (actions == kPause)
      task.pause = true;
    else
      task.pActions = parseActions(nullptr, actions);
    sequence->pTasks.push_back(std::move(task));
  }
  // Keeps empty sequences out of pSequences, since nextSequenceTask indexes pTasks without a
  // check. A sequence already filed under the id then stays in place.
  if (sequence->pTasks.empty()) return;
  // A sequence replaced while it waits on its timer stops waiting.
  if (auto old = pSequences.find(sequence->id); old != pSequences.end()) cancelTimer(*old->second);
  // std::move is only a cast, so the id is still readable for the key; the pointer moves in the
  // assignment itself.
  pSequences[sequence->id] = std::move(sequence);
}

void ActionsManager::removeAction(const ActionRulePtr& rule) {
  // Searched from the back, so a rule filed more than once loses its last entry.
  const auto it = std::find(pActions.rbegin(), pActions.rend(), rule);
  if (it == pActions.rend()) return;
  // The base of a reverse iterator lies one past its element, so the step by next is what makes
  // erase hit the rule found.
  pActions.erase(std::next(it).base());
  // The listeners have to be rebuilt: bindings_ still owns the removed rule, so a listener bound
  // earlier would go on finding and running it.
  disableActions();
  enableActions();
}

// --- queries ------------------------------------------------------------------------------

SceneItemPtr ActionsManager::getItemById(const std::string& id) const {
  // With a duplicate id, the item added first wins.
  for (const auto& item : pItems)
    if (item->pId == id) return item;
  return nullptr;
}

std::vector<ActionRulePtr> ActionsManager::getItemActions(const SceneItem* source) const {
  std::vector<ActionRulePtr> out;
  for (const auto& rule : pActions)
    if (rule->source.get() == source) out.push_back(rule);
  return out;
}

std::vector<ActionRulePtr> ActionsManager::getItemActionsByEvent(const SceneItem* source, const std::string& event) const {
  std::vector<ActionRulePtr> out;
  for (const auto& rule : getItemActions(source))
    if (rule->event == event) out.push_back(rule);
  return out;
}

std::vector<std::string> ActionsManager::getSequencesId() const {
  std::vector<std::string> ids;
  for (const auto& [id, sequence] : pSequences) ids.push_back(id);
  return ids;
}

const ActionsManager::Sequence* ActionsManager::getSequence(const std::string& id) const {
  const auto it = pSequences.find(id);
  // The sequence belongs to pSequences, so the pointer should not be kept across an addSequence
  // that may replace it.
  return it == pSequences.end() ? nullptr : it->second.get();
}

// The affected ids are written out even where the text left them to the source: "tap:(show)" on
// item "a" comes back as "tap:(show,[a])".
std::string ActionsManager::actionsToString(const std::vector<ActionRulePtr>& rules) {
  std::string out;
  for (size_t i = 0; i < rules.size(); ++i) {
    const ActionRule& r = *rules[i];
    out += (i ? ";" : "") + r.event + ":(" + r.callback;
    if (!r.affected.empty()) out += ",[" + joined(r.affected, "|", same) + "]";
    if (!r.params.empty()) out += ",[" + joined(r.params, "|", paramText) + "]";
    out += ")";
  }
  return out;
}

std::string ActionsManager::taskToString(const Task& task) { return task.pause ? kPause : actionsToString(task.pActions); }

// --- binding ------------------------------------------------------------------------------

void ActionsManager::bind(bool touchOnly) {
  // One listener per source group and event runs all of that source's rules for the event,
  // in list order: a listener that handles an event stops the others of the same object, so
  // a listener per rule would run only the first.
  std::vector<std::pair<std::pair<engine::DisplayObject*, std::string>, std::vector<std::weak_ptr<ActionRule>>>> groups;
  for (const auto& rule : pActions) {
    // Without a display group there is nothing to listen on.
    if (!rule->source || !rule->source->pDisplayGroup || (touchOnly && !isTouchEvent(rule->event))) continue;
    // The raw pointer serves for comparison only; the rules in pActions keep the groups alive
    // meanwhile.
    const std::pair<engine::DisplayObject*, std::string> key{rule->source->pDisplayGroup.get(), rule->event};
    // A linear search over a vector keeps the groups in the order their first rules were added,
    // which a map keyed by pointer would not.
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    if (it == groups.end()) it = groups.insert(groups.end(), {key, {}});
    // Kept weak because the listener is stored in the group that the rule itself reaches through
    // its source; a strong pointer would close a cycle.
    it->second.push_back(rule);
  }
  // A listener can outlast the manager, so it must not own it or assume it is there.
  const std::weak_ptr<ActionsManager> self = weak_from_this();
  for (const auto& entry : groups) {
    // Named copies rather than a structured binding: a lambda may not capture a binding in
    // the clang the fuzz build uses.
    const auto& key = entry.first;
    const auto& rules = entry.second;
    // The lock cannot fail here, as pActions still owns the rule.
    auto group = rules.front().lock()->source->pDisplayGroup;
    // The rules come before the item's own listeners (an elastic button handles its own
    // touches and taps), which then decide whether the event goes further; an item without
    // listeners of its own has the event end with its rules.
    const bool itemListens = group->hasListener(key.second);
    const engine::ListenerId id = group->prependEventListener(key.second, [self, rules, itemListens](const engine::Event& event) {
      // The manager and the rules stay alive until the last of them has run.
      const auto manager = self.lock();
      // Returning false leaves the event to the object's other listeners.
      if (!manager || manager->destroyed()) return false;
      // All rules are locked before the first one runs, because a rule may clear pActions and
      // bindings_ through destroy.
      std::vector<ActionRulePtr> alive;
      for (const auto& weak : rules)
        if (auto rule = weak.lock()) alive.push_back(std::move(rule));
      for (const auto& rule : alive) manager->processEvent(&event, *rule);
      return !itemListens;
    });
    // All rules of a group share one listener id, so each binding names the same handler.
    for (const auto& weak : rules) bindings_.push_back({weak.lock(), id, group});
  }
}

void ActionsManager::unbind(bool touchOnly) {
  std::erase_if(bindings_, [touchOnly](const Binding& b) {
    if (touchOnly && !isTouchEvent(b.rule->event)) return false;
    // The group may be gone already, and its listeners with it; the binding is dropped either way.
    if (auto object = b.boundTo.lock()) object->removeEventListener(b.handler);
    return true;
  });
}

void ActionsManager::enableActions() {
  if (destroyed_) return;
  // Unbinding first keeps a second call from binding the rules twice.
  unbind(false);
  bind(false);
  pTouchActionsEnabled = true;
}

void ActionsManager::disableActions() {
  unbind(false);
  pTouchActionsEnabled = false;
}

void ActionsManager::enableTouchActions() {
  // Does nothing while the flag is set, so touch rules added in the meantime are not picked up
  // here; enableActions does that.
  if (pTouchActionsEnabled || destroyed_) return;
  unbind(true);
  bind(true);
  pTouchActionsEnabled = true;
}

void ActionsManager::disableTouchActions() {
  // Listeners for other events stay bound and keep running their rules.
  unbind(true);
  pTouchActionsEnabled = false;
}

// --- running ------------------------------------------------------------------------------

void ActionsManager::processEvent(const engine::Event* event, const ActionRule& rule) {
  const auto keep = shared_from_this();
  const auto it = callbacks().find(rule.callback);
  if (it == callbacks().end()) return;
  // A copy, so the loop does not depend on the list staying unchanged. The rule itself is still
  // used by reference, so the caller must own it during the call, as the listener and
  // nextSequenceTask do.
  const std::vector<std::string> affected = rule.affected;
  for (const auto& id : affected) {
    // Tested before each id, since the callback for the previous one may have destroyed the
    // manager.
    if (destroyed_) return;
    const SceneItemPtr item = getItemById(id);
    if (it->second.needsItem && !item) continue;
    it->second.run(Call{*this, item, rule, event});
  }
}

void ActionsManager::showItem(const SceneItemPtr& item, const ActionRule& rule) {
  const auto object = item ? item->pDisplayGroup : nullptr;
  if (!object) return;
  // Set before the tween starts, as an invisible object would show nothing of the fade.
  object->visible = true;
  // The first parameter is the duration and the second the delay: "[300|50]" fades over 300 ms
  // after a delay of 50. Either one falls back to 1 when missing or not a number.
  engine::rt().tweens().to(object, engine::TweenSpec().alpha(1).ms(rule.number(0).value_or(1)).after(rule.number(1).value_or(1)));
}

void ActionsManager::hideItem(const SceneItemPtr& item, const ActionRule& rule) {
  const auto object = item ? item->pDisplayGroup : nullptr;
  if (!object) return;
  // Weak, so that a pending tween's callback does not keep a removed object alive.
  const std::weak_ptr<engine::DisplayObject> weak = object;
  engine::rt().tweens().to(object, engine::TweenSpec()
                                       .alpha(0)
                                       .ms(rule.number(0).value_or(1))
                                       .after(rule.number(1).value_or(1))
                                       .then([weak] {
                                         // Cleared only once the fade is done, or the object would
                                         // vanish at its start.
                                         if (auto o = weak.lock()) o->visible = false;
                                       }));
}

void ActionsManager::playTransition(const SceneItemPtr& item, const std::string& transitionId) {
  if (!item) return engine::log::write("Trying to play a transition of a non existing item " + transitionId);
  if (item->pTransitions.empty()) return engine::log::write("Item has no transitions " + item->pId);
  const auto it = item->pTransitions.find(transitionId);
  if (it == item->pTransitions.end()) return engine::log::write("Item han no transition with id " + transitionId);
  if (item->pDisplayGroup) engine::rt().tweens().to(item->pDisplayGroup, it->second);
}

void ActionsManager::stopTransitions(const SceneItemPtr& item) {
  // Goes by the display object and names no transition, so one transition cannot be stopped on its
  // own.
  if (item && item->pDisplayGroup) engine::rt().tweens().cancel(item->pDisplayGroup.get());
}

void ActionsManager::playSequence(const std::string& id) {
  const auto it = pSequences.find(id);
  if (it == pSequences.end()) return engine::log::write("Sequence doesn't exist " + id);
  // Running (also while its own task starts it again): neither restarted nor told.
  if (it->second->pTimer || it->second->pRunningTask) return;
  const auto sequence = it->second;  // survives a task that replaces it
  // Starts at pIndex: the first task for a fresh or finished sequence, the pause marker for a
  // waiting one, so playing it again resumes it. The first task runs at once; its time counts only
  // when a later pass begins.
  nextSequenceTask(*sequence);
}

void ActionsManager::stopSequence(const std::string& id) {
  const auto it = pSequences.find(id);
  if (it == pSequences.end()) return engine::log::write("Sequence doesn't exist " + id);
  Sequence& s = *it->second;
  if (!s.pTimer) return;  // idle, or waiting on a pause: it keeps its place
  cancelTimer(s);
  s.pIndex = 1;
  // A stopped sequence starts its passes over, as a fresh one does.
  s.pCurrentLoop = 1;
}

void ActionsManager::stopAllSequences() {
  for (const auto& id : getSequencesId()) stopSequence(id);
}

void ActionsManager::announceTask(const Sequence& s) {
  // The progress event is sent only in editing mode. pIndex must lie between 1 and the number of
  // tasks here.
  if (!gConfig || !gConfig->pEditingMode) return;
  engine::rt().events().dispatchEvent(engine::Event("nextSequenceTask")
                                          .set("sequence", s.id)
                                          .set("task", taskToString(s.pTasks[s.pIndex - 1]))
                                          .set("index", static_cast<double>(s.pIndex)));
}

void ActionsManager::nextSequenceTask(Sequence& s) {
  if (destroyed_) return;
  const auto keep = shared_from_this();
  const size_t count = s.pTasks.size();
  announceTask(s);
  // Standing on a pause means the sequence is being resumed. With tasks A, pause, B, the first
  // play runs A and stops at index 2; the second steps to index 3 and runs B.
  if (s.pTasks[s.pIndex - 1].pause) {
    if (++s.pIndex > count) {
      engine::log::write("Warning: Last task of a sequence cannot be pause");
      // Back to the start, so the next start runs the sequence again instead of nothing.
      cancelTimer(s);
      s.pIndex = 1;
      return;
    }
    announceTask(s);
  }
  // The rules may stop, restart or replace this very sequence, or end the manager.
  const auto rules = s.pTasks[s.pIndex - 1].pActions;
  // Makes playSequence ignore a task that starts its own sequence, which would otherwise recurse
  // into the same task.
  s.pRunningTask = true;
  for (const auto& rule : rules) {
    if (destroyed_) break;
    processEvent(nullptr, *rule);
  }
  s.pRunningTask = false;
  // Nothing may be scheduled for a destroyed manager, as destroy has already cancelled the timers.
  if (destroyed_) return;
  ++s.pIndex;
  if (s.pIndex > count) {
    s.pIndex = 1;
    // A timer that has fired leaves its id in pTimer. Without clearing it, playSequence would take
    // the finished sequence for a running one and refuse to start it.
    cancelTimer(s);
    // A sequence that opens with a pause waits for the next playSequence instead of looping by
    // itself, and this pass is not counted.
    if (s.pTasks[0].pause) return;
    // With pLoops 2, the first pass raises the counter to 2 and goes on; the second raises it to
    // 3, which ends the run and resets it to 1. With pLoops 0 the counter is not touched.
    if (s.pLoops != 0 && ++s.pCurrentLoop > s.pLoops) {
      s.pCurrentLoop = 1;
      return;
    }
    // Between passes the first task's own time is waited.
    return startTimer(s, s.pTasks[0].pTime);
  }
  if (s.pTasks[s.pIndex - 1].pause) {
    cancelTimer(s);
    announceTask(s);
    return;
  }
  // A task's time is the wait before it, counted from when the previous task's rules have run.
  startTimer(s, s.pTasks[s.pIndex - 1].pTime);
}

void ActionsManager::startTimer(Sequence& s, double delayMs) {
  // There is room for one timer id, so an older timer must go before its id is overwritten.
  cancelTimer(s);
  // A sequence that a task replaced under its id is no longer filed: it waits no more.
  const auto filed = pSequences.find(s.id);
  if (filed == pSequences.end() || filed->second.get() != &s) return;
  // Both pointers are weak, so a timer that fires after the manager or the sequence is gone does
  // nothing.
  const std::weak_ptr<ActionsManager> self = weak_from_this();
  const std::weak_ptr<Sequence> weak = filed->second;
  s.pTimer = engine::rt().timers().performWithDelay(delayMs, [self, weak] {
    const auto manager = self.lock();
    const auto sequence = weak.lock();
    if (manager && sequence) manager->nextSequenceTask(*sequence);
  });
}

void ActionsManager::cancelTimer(Sequence& s) {
  if (s.pTimer) engine::rt().timers().cancel(s.pTimer);
  // 0 marks a sequence without a timer, so calling this on an idle one changes nothing.
  s.pTimer = 0;
}

void ActionsManager::destroy() {
  // The sequences stay filed after their timers are cancelled, because destroy may be called from
  // a rule of one that is still running.
  for (const auto& [id, sequence] : pSequences) cancelTimer(*sequence);
  unbind(false);
  pTouchActionsEnabled = false;
  pBookScene = nullptr;
  pItems.clear();
  pActions.clear();
  // From here on, adding items or rules, binding, and running events or tasks return early.
  destroyed_ = true;
}

}  // namespace pawlette
