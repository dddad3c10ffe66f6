// The stall's costs: a frame of a full counter (three active guests, 50
// balloons on physics bodies; target under 35 us), the simulator's speed on a
// busy counter (simulated seconds per wall second; target 1000 or more), and
// the restore step after 30 days away (target under 5 ms).

#include <benchmark/benchmark.h>

#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsLayer.h"
#include "sim/Simulator.h"
#include "stall/Balloon.h"
#include "stall/GameManager.h"

namespace {

constexpr double kFrame = 1.0 / 45.0;

sim::SimOptions Options() {
  sim::SimOptions o;
  o.assetRoot = YATAI_TEST_ASSET_DIR;
  return o;
}

sim::Scenario Header() {
  return sim::ParseScenarioText(R"({"seed": 7, "steps": []})");
}

// A new game whose guests have all visited often (30 to 39 grumbles a visit),
// then an hour away: three guests seated at once and 30 balloons up.
void FullCounter(sim::Simulator& s) {
  s.Begin(Header());
  s.Start();
  s.FirstLaunch();
  auto& save = s.save();
  for (int id = 0; id < 9; ++id) save.Guests[id].catchedCount = 300;
  s.Quit();
  s.AdvanceClock(3600);
  s.Start();
  s.Frames(1, kFrame);
}

void BM_FullCounterFrame(benchmark::State& state) {
  sim::Simulator s(Options());
  FullCounter(s);
  GameManager::IsFever = true;  // up to 50
  s.Frames(1, kFrame);
  GameManager::IsFever = false;
  s.Frames(45, kFrame);
  if (s.balloons().size() != 50) state.SkipWithError("the counter is not full");
  auto* physics = s.balloonLayer().GetComponent<engine::PhysicsLayer>();
  for (auto _ : state) s.Frames(1, kFrame);
  state.SetLabel("target: under 35 us");
  state.counters["balloons"] = static_cast<double>(s.balloons().size());
  state.counters["bodies"] = physics ? physics->world().bodyCount() : 0;
}
BENCHMARK(BM_FullCounterFrame)->Unit(benchmark::kMicrosecond);

// A busy counter: three regulars with 30 to 39 grumbles each, the pot
// restocked when empty. The player looks in every range(0) simulated seconds:
// catches what flies, pays the bills, turns the pages, closes a popup.
void BM_SimulatorSpeed(benchmark::State& state) {
  sim::Simulator s(Options());
  FullCounter(s);
  const double every = static_cast<double>(state.range(0));
  double simulated = 0, balloons = 0, guests = 0;
  for (auto _ : state) {
    s.RunFor(every);
    s.ClosePopup();
    s.Catch(std::nullopt);
    s.Pay(std::nullopt);
    s.Talk(std::nullopt);
    s.LeaveEnding();
    if (s.save().ServedFoodsAvailableTime <= 0) {
      s.save().Money += 280;
      s.Buy({1, 2, 3});
    }
    simulated += every;
    balloons += static_cast<double>(s.balloons().size());
    for (int id : s.save().SeatGuestIds) guests += id != -1 ? 1 : 0;
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel("target: sim_s_per_s at least 1000");
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["avg_balloons"] = balloons / n;
  state.counters["avg_guests"] = guests / n;
}
BENCHMARK(BM_SimulatorSpeed)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first frame after 30 days away with three guests and 30 balloons saved:
// the replay of the whole absence in one step.
void BM_RestoreAfterThirtyDays(benchmark::State& state) {
  sim::Simulator s(Options());
  FullCounter(s);
  s.Quit();  // the store now holds the full counter and the stamp
  sim::Scenario keep = Header();
  keep.store = sim::Scenario::Store::kKeep;
  for (auto _ : state) {
    state.PauseTiming();
    s.Begin(keep);  // the clock back at the stamp; the store as saved
    s.AdvanceClock(3600 + 30 * 86400.0);
    s.Start();
    state.ResumeTiming();
    s.Frames(1, kFrame);
    state.PauseTiming();
    if (s.save().Time != 0) state.SkipWithError("no restore step");
    s.Begin(keep);  // ends the process without saving
    state.ResumeTiming();
  }
  state.SetLabel("target: under 5 ms");
}
BENCHMARK(BM_RestoreAfterThirtyDays)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
