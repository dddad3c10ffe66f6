// One frame of the engine loop with many live objects.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

class Idle : public engine::Component {
 protected:
  // The increment is all the work an object does, so the timing is nearly all the loop's own cost
  // per component.
  void Update() override { ++ticks; }
  int ticks = 0;
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
  engine::Engine eng;
  eng.RegisterScene("Bench", [&](engine::Scene& s) {
    for (int i = 0; i < state.range(0); ++i)
      s.CreateRoot("o" + std::to_string(i))->AddComponent<Idle>();
  });
  eng.LoadSceneNow("Bench");
  // One frame runs untimed, so work done only on the first frame stays out of the result.
  eng.Frame(1.0f / 45);
  for (auto _ : state) eng.Frame(1.0f / 45);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
