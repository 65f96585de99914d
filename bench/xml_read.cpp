// XML reading throughput of our reader against pugixml, on a large layer-like document and
// on a deep, attribute-heavy one. Prints MB/s for both readers and the ratio per document.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "core/libs/xmlparser.h"

namespace {

// A screen layout: many image and button items, some text items with translations.
const std::string& layerDocument() {
  static const std::string doc = [] {
    std::string s = "<?xml version=\"1.0\"?>\n<layer>\n";
    for (int i = 0; i < 20000; ++i) {
      s += "\t<item type=\"image\" id=\"item" + std::to_string(i) + "\" x=\"" + std::to_string(i % 1332) + "\" y=\"" +
           std::to_string(i % 960) + "\" src=\"resource/common/picture" + std::to_string(i % 40) +
           ".png\" anchorx=\"0.5\" anchory=\"0.5\" />\n";
      if (i % 10 == 0)
        s += "\t<item type=\"text\" id=\"text" + std::to_string(i) +
             "\" x=\"666\" y=\"100\" font=\"ChelseaMarket-Regular\" size=\"40\">\n"
             "\t\t<translation lang=\"en\">Tom &amp; Ann#go home</translation>\n"
             "\t\t<translation lang=\"es\">Tom y Ana#van a casa</translation>\n\t</item>\n";
    }
    return s + "</layer>\n";
  }();
  return doc;
}

// Nested groups 60 deep, each element carrying 24 attributes with entities in their values.
const std::string& deepDocument() {
  static const std::string doc = [] {
    std::string attrs;
    for (int a = 0; a < 24; ++a)
      attrs += " attr" + std::to_string(a) + "=\"v" + std::to_string(a) + " &lt;&amp;&gt; &#65;\"";
    std::string s = "<?xml version=\"1.0\"?>\n<root>";
    for (int tree = 0; tree < 80; ++tree) {
      for (int d = 0; d < 60; ++d) s += "<group" + attrs + ">";
      s += "<leaf" + attrs + "/>";
      for (int d = 0; d < 60; ++d) s += "</group>";
    }
    return s + "</root>";
  }();
  return doc;
}

void ours(benchmark::State& state, const std::string& doc) {
  pawlette::XmlParser parser;
  for (auto _ : state) {
    auto root = parser.ParseXmlText(doc);
    benchmark::DoNotOptimize(root.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}

void pugi(benchmark::State& state, const std::string& doc) {
  for (auto _ : state) {
    pugi::xml_document d;
    auto result = d.load_buffer(doc.data(), doc.size());
    benchmark::DoNotOptimize(result.status);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}

void LayerOurs(benchmark::State& s) { ours(s, layerDocument()); }
void LayerPugixml(benchmark::State& s) { pugi(s, layerDocument()); }
void DeepOurs(benchmark::State& s) { ours(s, deepDocument()); }
void DeepPugixml(benchmark::State& s) { pugi(s, deepDocument()); }

BENCHMARK(LayerOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepPugixml)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Both readers copy the document into a buffer of its size. Left to itself, malloc maps a
  // buffer that large afresh on each read, or not, depending on what was freed before, and
  // the figures would then count page faults in one order of the cases and not in another.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  benchmark::Initialize(&argc, argv);
  struct Throughput : benchmark::ConsoleReporter {
    std::map<std::string, double> mbPerSecond;
    void ReportRuns(const std::vector<Run>& runs) override {
      ConsoleReporter::ReportRuns(runs);
      for (const auto& run : runs) {
        auto it = run.counters.find("bytes_per_second");
        if (it != run.counters.end()) mbPerSecond[run.benchmark_name()] = it->second.value / 1e6;
      }
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* doc : {"Layer", "Deep"}) {
    const double a = reporter.mbPerSecond[std::string(doc) + "Ours"];
    const double b = reporter.mbPerSecond[std::string(doc) + "Pugixml"];
    if (a > 0 && b > 0)
      std::printf("%s document: ours %.1f MB/s, pugixml %.1f MB/s, ours / pugixml %.2f\n", doc, a, b, a / b);
  }
  benchmark::Shutdown();
  return 0;
}
