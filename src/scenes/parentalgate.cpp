/*
 * Shows a popup that asks for the product of two numbers and runs the caller's action only after a
 * right answer. create builds it hidden inside the caller's group; show wires the buttons, draws a
 * question and reveals it; checkResult either hides it and calls the listener or draws a new
 * question. The typed digits are held only in the "result" text item, which the digit buttons
 * extend and checkResult reads back. hide keeps everything for another show, while destroy
 * releases it for good.
 */
#include "scenes/parentalgate.h"

#include "core/booksystem/sceneitems/sceneitemelasticbutton.h"
#include "core/booksystem/sceneitems/sceneitemsimpletext.h"
#include "core/config.h"
#include "core/libs/localize.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// The typed digits as a whole number; nothing for an empty answer or one that is not a number.
std::optional<int> numberOf(const std::string& typed) {
  // Nine digits at most, since 999999999 still fits a 32-bit int. The loop below turns "42" into
  // 4, then 4 * 10 + 2 = 42; leading zeros are accepted, so "042" is 42 too.
  if (typed.empty() || typed.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : typed) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::unique_ptr<ParentalGate> ParentalGate::create(engine::Group& parent) {
  if (_ && gConfig) _->setLanguage(gConfig->getLanguage());
  std::unique_ptr<ParentalGate> gate(new ParentalGate());
  // The gate keeps the document because the scene and layer nodes used below point into it.
  gate->document_ = newParser().loadFile(kFile);
  const XmlNode* scene = gate->document_ ? gate->document_->child("scene") : nullptr;
  const XmlNode* layer = scene ? scene->child("layer") : nullptr;
  // Callers must be ready for null: without a layer there is no popup to show.
  if (!layer) {
    engine::log::write("[Login Scene] - Error: Login XML file doesn't exist");
    return nullptr;
  }
  gate->pSceneLayer = std::make_unique<SceneLayer>();
  gate->pDisplayGroup = gate->pSceneLayer->build(*layer, scene->attr("id").value_or(""), nullptr, kFolder);
  auto& group = *gate->pDisplayGroup;

  // A shade a little wider than the canvas, at the back of the popup, that takes every tap
  // and touch while the popup shows.
  auto shade = engine::RectShape::create(&group, 1334, 960);
  shade->x = 666;
  shade->y = 480;
  shade->fill = {0, 0, 0, 1};
  shade->alpha = 0.8;
  // A new shape lands on top of the group's items, so without this the shade would cover the
  // buttons.
  shade->toBack();
  shade->addEventListener("tap", [](const engine::Event&) { return true; });
  shade->addEventListener("touch", [](const engine::Event&) { return true; });

  // The caller's group already carries the canvas offset that the layer gave this group.
  const auto& content = engine::rt().content();
  group.visible = false;
  // On a view 1600 wide this takes back (1600 - 1332) / 2 = 134 units; at exactly 1332 by 960
  // nothing moves.
  group.x -= (content.visibleWidth - 1332) / 2;
  group.y -= (content.visibleHeight - 960) / 2;
  parent.insert(gate->pDisplayGroup);
  gate->snap_ = SharedSound::get("resource/common/sound/gamesnap.mp3");
  gate->wrong_ = SharedSound::get("resource/common/sound/gamewrong.mp3");
  return gate;
}

ParentalGate::~ParentalGate() { destroy(); }

void ParentalGate::show(std::function<void()> onSuccess) {
  // After destroy there is no layer left, so a late call does nothing.
  if (!pSceneLayer) return;
  pListener = std::move(onSuccess);
  // Callbacks are set again on each show, and a button missing from the layout is passed over. The
  // close button only hides the popup and never calls the listener.
  auto wire = [this](const std::string& id, std::function<void()> action) {
    if (auto button = pSceneLayer->getItemAs<SceneItemElasticButton>(id)) button->setCallback(std::move(action));
  };
  for (int digit = 0; digit <= 9; ++digit) wire("button" + std::to_string(digit), [this, digit] { onTapButton(digit); });
  wire("closebutton", [this] { hide(); });
  wire("resetbutton", [this] { reset(); });
  wire("checkbutton", [this] { checkResult(); });
  // The question is drawn before the popup becomes visible, so the previous numbers and answer do
  // not flash up.
  reset();
  pDisplayGroup->visible = true;
}

void ParentalGate::reset() {
  auto& random = engine::rt().random();
  // Both factors lie between 3 and 9, so the solution runs from 9 to 81 and never needs more than
  // two digits.
  const int a = random.range(3, 9), b = random.range(3, 9);
  pSolution = a * b;
  setText("operatora", std::to_string(a));
  setText("operatorb", std::to_string(b));
  setText("result", "");
  pActive = true;
}

void ParentalGate::onTapButton(int digit) {
  const std::string typed = text("result");
  // A full answer ignores further digits and only plays a sound.
  if (static_cast<int>(typed.size()) >= kMaxDigits) {
    if (snap_) snap_->play();
    return;
  }
  setText("result", typed + std::to_string(digit));
}

void ParentalGate::checkResult() {
  // An empty or unreadable answer gives no number, which never equals the solution, so it counts
  // as wrong.
  if (numberOf(text("result")) == pSolution) {
    hide();
    // The action may end the gate's screen, and the gate with it.
    if (auto listener = pListener) listener();
    return;
  }
  if (wrong_) wrong_->play();
  reset();
}

void ParentalGate::hide() {
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
  if (pDisplayGroup) pDisplayGroup->visible = false;
  pActive = false;
}

void ParentalGate::destroy() {
  // The destructor also comes through here, possibly when no runtime is current, so that is
  // checked before the timers are reached. Repeated calls are harmless because each member is left
  // empty.
  if (pTimer && engine::Runtime::hasCurrent()) engine::rt().timers().cancel(pTimer);
  pTimer = 0;
  pActive = false;
  if (pSceneLayer) pSceneLayer->destroy();
  pSceneLayer.reset();
  pDisplayGroup.reset();
  pListener = nullptr;
}

void ParentalGate::setText(const std::string& id, const std::string& value) {
  if (auto item = pSceneLayer ? pSceneLayer->getItemAs<SceneItemSimpleText>(id) : nullptr) item->changeText(value);
}

std::string ParentalGate::text(const std::string& id) const {
  auto item = pSceneLayer ? pSceneLayer->getItemAs<SceneItemSimpleText>(id) : nullptr;
  // A missing item reads as an empty string, which checkResult treats as a wrong answer.
  return item ? item->getText() : std::string();
}

}  // namespace pawlette
