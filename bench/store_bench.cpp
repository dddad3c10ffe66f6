// Reading a store export: the JSON parse keeps file order in linear time, so
// a large object costs what its size does.

#include <benchmark/benchmark.h>

#include <string>

#include "data/save/OrderedJsonParser.h"
#include "data/save/StoreExport.h"

namespace {

// An export with n plain int keys besides a few save keys.
std::string ExportWithKeys(int n) {
  std::string text = R"({"format": "yatai-store", "version": 1, "keys": {)";
  text += R"("PREF_KEY_MONEY": {"type": "int", "value": 120})";
  for (int i = 0; i < n; ++i)
    text += ",\"HOUSEAD_SHOW_" + std::to_string(i) +
            "\": {\"type\": \"int\", \"value\": " + std::to_string(i) + "}";
  return text + "}}";
}

void BM_ParseExport(benchmark::State& state) {
  const std::string text = ExportWithKeys(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(Vesk::SaveData::ParseExport(Vesk::SaveData::ParseOrderedJson(text)));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseExport)
    ->RangeMultiplier(4)
    ->Range(5000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
