// Cutting a scene picture into the classic jigsaw's pieces on the CPU, as the creator does
// for every level: the finest grid the pack plays (6 x 5, thirty pieces), and the same cut
// with each piece masked to its shape, as the board shows it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/libs/xmlparser.h"
#include "engine/display/mask.h"
#include "engine/files/files.h"
#include "engine/render/imageops.h"
#include "engine/render/texture.h"
#include "games/jigsawpuzzles/puzzlecutter.h"
#include "games/jigsawpuzzles/puzzledata.h"

namespace {

namespace fs = std::filesystem;
namespace jg = pawlette::jigsaw;

const fs::path kPack = PAWLETTE_SOURCE_DATA_DIR;
constexpr int kColumns = 6, kRows = 5;

jg::JigsawLayout largestLayout() {
  const std::string name = jg::layoutName(kColumns, kRows);
  const auto text = engine::Files::readFile(kPack / jg::kLayoutsFolder / name);
  std::shared_ptr<pawlette::XmlNode> document = text ? pawlette::newParser().parse(*text) : nullptr;
  return jg::jigsawLayoutFrom(document, name).value();
}

void BM_CutLargestGrid(benchmark::State& state) {
  const auto layout = largestLayout();
  const auto picture = engine::Texture::load(kPack / jg::scenePicture(1));
  for (auto _ : state) {
    auto pieces = jg::cutPieces(*picture, layout);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetItemsProcessed(state.iterations() * layout.pieceCount());
}
BENCHMARK(BM_CutLargestGrid)->Unit(benchmark::kMillisecond);

void BM_CutAndMaskLargestGrid(benchmark::State& state) {
  const auto layout = largestLayout();
  const auto picture = engine::Texture::load(kPack / jg::scenePicture(1));
  std::vector<std::shared_ptr<engine::Mask>> masks;
  for (int i = 1; i <= layout.pieceCount(); ++i) masks.push_back(engine::Mask::load(kPack / jg::maskFile(kColumns, kRows, i)));
  for (auto _ : state) {
    auto pieces = jg::cutPieces(*picture, layout);
    for (size_t i = 0; i < pieces.size(); ++i)
      engine::imageops::applyMask(*pieces[i], *masks[i], pieces[i]->width() / 2.0, pieces[i]->height() / 2.0);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetItemsProcessed(state.iterations() * layout.pieceCount());
}
BENCHMARK(BM_CutAndMaskLargestGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
