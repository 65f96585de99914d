// Layer XML on arbitrary input, built into a screen: a layer file may name pictures,
// skeletons and effects that are missing, numbers that are not numbers and items of no
// known type. Each is logged and left out; the screen is built, runs, takes touches and is
// destroyed without a crash, a leak or a read out of bounds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/appinit.h"
#include "core/booksystem/scenelayer.h"
#include "core/config.h"
#include "core/libs/localize.h"
#include "core/libs/xmlparser.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace {

std::unique_ptr<engine::Runtime> gRuntime;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  engine::RuntimeOptions options;
  options.resources = PAWLETTE_FUZZ_LAYER_RESOURCES;
  gRuntime = engine::Runtime::headless(options);
  pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
  pawlette::gConfig->pLanguage = "en";
  pawlette::_ = std::make_unique<pawlette::Localize>("en");
  pawlette::gWideScreenCorrection = pawlette::wideScreenCorrectionFor(gRuntime->content().width);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = pawlette::newParser().parse(text);
  const pawlette::XmlNode* element = document ? document->child("layer") : nullptr;
  if (!element) return 0;

  auto layer = std::make_unique<pawlette::SceneLayer>();
  auto group = layer->build(*element, "fuzz", nullptr, "resource/screens/");
  if (group) gRuntime->scenesLayer().insert(group);
  layer->dispatchOnLoadEvent();
  gRuntime->advance(200);
  for (double x : {100.0, 666.0, 1200.0}) gRuntime->tap(x, 375);
  gRuntime->advance(100);
  for (const auto& item : layer->pItems)
    if (item) (void)layer->getItemById(item->pId);
  layer->destroy();
  layer.reset();
  gRuntime->advance(40);
  return 0;
}
