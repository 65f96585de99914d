#pragma once
// A headless app on the layers fixture pack, with the options store's language set, and a
// layer built from XML text kept alive beside it.
#include <memory>
#include <string>

#include "core/appinit.h"
#include "core/booksystem/scenelayer.h"
#include "core/config.h"
#include "core/libs/xmlparser.h"
#include "tests/support/testing.h"

namespace layers_test {

inline engine::RuntimeOptions fixtureRuntime(int width, int height, engine::Video video = engine::Video::None) {
  engine::RuntimeOptions o;
  o.resources = testing_support::fixtures() / "layers";
  o.screen = {width, height};
  o.video = video;
  return o;
}

struct LayerApp {
  explicit LayerApp(int width = 1334, int height = 750, const std::string& language = "en",
                    engine::Video video = engine::Video::None)
      : app(fixtureRuntime(width, height, video)) {
    pawlette::gConfig = std::make_unique<pawlette::Config>(pawlette::BuildOptions::thisBuild());
    pawlette::gConfig->pLanguage = language;
    pawlette::gWideScreenCorrection = pawlette::wideScreenCorrectionFor(app->content().width);
  }
  ~LayerApp() {
    layer.reset();
    pawlette::gConfig.reset();
    pawlette::gWideScreenCorrection = 0;
  }

  // Builds <layer>inner</layer> (or a whole layer element when inner starts with "<layer").
  engine::GroupPtr build(const std::string& inner, const std::string& folder = "resource/screens/") {
    const std::string xml = inner.rfind("<layer", 0) == 0 ? inner : "<layer id=\"test\">" + inner + "</layer>";
    document = pawlette::newParser().ParseXmlText(xml);
    layer = std::make_unique<pawlette::SceneLayer>();
    auto group = layer->build(*document->child("layer"), "test", actions, folder);
    app->scenesLayer().insert(group);
    return group;
  }

  // Where an item's display object sits on the design canvas.
  engine::Point canvasPosition(const std::string& id) const {
    auto item = layer->getItemById(id);
    return {item->pDisplayGroup->x, item->pDisplayGroup->y};
  }

  testing_support::HeadlessApp app;
  std::unique_ptr<pawlette::XmlNode> document;
  std::unique_ptr<pawlette::SceneLayer> layer;
  pawlette::ActionsManagerHooks* actions = nullptr;
};

}  // namespace layers_test
