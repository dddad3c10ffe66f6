// The stall's costs: a frame of a full counter (three active guests, 50
// balloons on physics bodies; target under 20 us), the simulator's speed on a
// busy counter (simulated seconds per wall second; target 1000 or more), the
// restore step after 30 days away (target under 0.3 ms), and a bot's whole
// game of thirty evenings (target under 10 s of wall time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "data/master/JsonManager.h"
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
  state.SetLabel("target: under 20 us");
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
  state.SetLabel("target: under 0.3 ms");
}
BENCHMARK(BM_RestoreAfterThirtyDays)->Unit(benchmark::kMillisecond);

// Thirty days at the stall as the long-run test plays them: forty minutes of
// play an evening in frames of 0.5 s with random catches, payments, talk,
// popups closed and purchases, and the rest of the day away (20 simulated
// hours of play in all).
void BM_BotPlaysThirtyDays(benchmark::State& state) {
  for (auto _ : state) {
    sim::Simulator s(Options());
    s.Begin(sim::ParseScenarioText(R"({"seed": 11, "steps": []})"));
    s.Start();
    s.FirstLaunch();
    std::mt19937 rng(2027);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    constexpr double kSession = 40 * 60, kDt = 0.5;
    const auto& foods = Vesk::Json::JsonManager::Instance()->Foods();
    for (int day = 0; day < 30; ++day) {
      for (double t = 0; t < kSession; t += kDt) {
        s.Frames(1, kDt);
        if (chance(0.3)) s.Catch(std::nullopt);
        if (chance(0.2)) s.Pay(std::nullopt);
        if (chance(0.3)) s.Talk(std::nullopt);
        if (chance(0.2)) s.ClosePopup();
        if (chance(0.05)) s.LeaveEnding();
        if (s.save().ServedFoodsAvailableTime < 600 && chance(0.01) && !s.covered()) {
          std::vector<int> pick,
              released(s.save().ReleasedFoodIds.begin(), s.save().ReleasedFoodIds.end());
          std::shuffle(released.begin(), released.end(), rng);
          std::int64_t price = 0;
          for (int id : released) {
            const int cost = foods.at(id).cost_price;
            if (pick.size() < 3 && price + cost <= s.save().Money)
              pick.push_back(id), price += cost;
          }
          if (!pick.empty()) s.Buy(pick);
        }
      }
      const double away = 24 * 3600 - kSession;
      if (chance(0.5)) {
        s.Quit();
        s.AdvanceClock(away);
        s.Start();
      } else {
        s.Pause();
        s.AdvanceClock(away);
        s.Resume();
      }
      s.Frames(1, kDt);
    }
  }
  state.SetLabel("target: under 10 s of wall time");
}
BENCHMARK(BM_BotPlaysThirtyDays)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
