#pragma once
// The item operations that some action callbacks call (actionsmanager.h). An item type
// offers them by deriving from ActionTarget and overriding the ones it has; an item without
// an operation ignores the callback, as does an item that is no ActionTarget at all.
#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace pawlette {

struct ActionRule;

class ActionTarget {
 public:
  virtual ~ActionTarget() = default;

  // "startGame": the in-page games; no level means level 1.
  virtual void startGame(std::optional<int> level) {}
  // "update": the fields of the triggering "gameIterationOK" (none from a sequence task).
  virtual void update(std::optional<double> iteration, std::optional<double> maxIterations) {}
  // "reset" and "resetText".
  virtual void reset() {}
  // "play", "playRandomLoop" and "stop", with the whole rule.
  virtual void playAnimation(const ActionRule& rule) {}
  virtual void playAnimationRandomLoop(const ActionRule& rule) {}
  virtual void stopAnimation() {}
  // "nextParagraph" and "previousParagraph", with the whole rule and the book scene.
  virtual void nextParagraph(const ActionRule& rule, engine::Scene* bookScene) {}
  virtual void previousParagraph(const ActionRule& rule, engine::Scene* bookScene) {}
  // "gotoPage", with the rule's first parameter.
  virtual void gotoPage(const std::optional<std::string>& page) {}
};

}  // namespace pawlette
