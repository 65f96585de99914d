#pragma once
// The parental gate (module "scenes.parentalgate"): a popup inside its caller's group that
// asks for the product of two numbers from 3 to 9, typed on a ten-digit pad, and runs the
// caller's action only on the right answer. A wrong or empty answer gets the wrong sound and
// a new question; a fourth digit is refused with the snap sound. While it shows, a dark
// shade behind it takes every tap and touch, so nothing behind it reacts. It keeps children
// from what is meant for adults; it is no lock.
#include <functional>
#include <memory>

#include "core/booksystem/scenelayer.h"
#include "core/factories/sharedsound.h"
#include "core/libs/xmlparser.h"
#include "engine/display/display.h"
#include "engine/time/timers.h"

namespace pawlette {

class ParentalGate {
 public:
  static constexpr const char* kFile = "resource/parentalgate/parentalgate.xml";
  static constexpr const char* kFolder = "resource/parentalgate/";
  static constexpr int kMaxDigits = 3;

  // The gate, hidden, in parent; nothing (logged) when its file is missing or holds no layer.
  static std::unique_ptr<ParentalGate> create(engine::Group& parent);
  ~ParentalGate();
  ParentalGate(const ParentalGate&) = delete;
  ParentalGate& operator=(const ParentalGate&) = delete;

  // Wires the pad, asks a new question and shows the popup.
  void show(std::function<void()> onSuccess);
  // A new question; the typed digits are cleared.
  void reset();
  void onTapButton(int digit);
  void checkResult();
  void hide();
  // Cancels the timer slot and destroys the popup's layer.
  void destroy();

  std::unique_ptr<SceneLayer> pSceneLayer;
  engine::GroupPtr pDisplayGroup;
  int pSolution = 0;
  std::function<void()> pListener;
  bool pActive = false;
  engine::TimerId pTimer = 0;

 private:
  ParentalGate() = default;
  void setText(const std::string& id, const std::string& text);
  std::string text(const std::string& id) const;

  std::unique_ptr<XmlNode> document_;
  std::shared_ptr<SharedSound> snap_, wrong_;
};

}  // namespace pawlette
