// Loading the shipped master data, and a full durable save of a late game.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/master/JsonManager.h"
#include "data/master/MasterData.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"

namespace {

// Copies the whole file through the stream buffer. If it can't be opened, nothing is copied and
// the result is an empty string.
std::string ReadShipped() {
  std::ifstream in(std::string(YATAI_TEST_ASSET_DIR) + "/data.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The text is read once before the loop, so only the parse is timed and not the disk. The size in
// the label is an integer division, so 2047 bytes would show as 1 KiB.
void BM_ParseShippedMasterData(benchmark::State& state) {
  const std::string text = ReadShipped();
  for (auto _ : state) benchmark::DoNotOptimize(Vesk::Json::MasterData::Parse(text, "data.json"));
  state.SetLabel("assets/data.json, " + std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_ParseShippedMasterData)->Unit(benchmark::kMillisecond);

// Nine guests with 35 grumbles each, the guest dictionary, three seats and
// 50 balloons (written by Save(false) through the debug seat writers).
void BM_DurableSaveOfAFullState(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id keeps benchmark runs going on at the same time out of each other's folder; the
  // removal below clears anything an earlier process with the same id left.
  const fs::path dir =
      fs::temp_directory_path() / ("yatai-bench-save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    // The engine lives in its own block, so it is destroyed before the folder it was given as its
    // data directory is removed.
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    cfg.dataDir = dir;
    engine::Engine eng(std::move(cfg));
    eng.RegisterScene("S", [](engine::Scene&) {});
    eng.LoadSceneNow("S");
    engine::Object* sys = eng.activeScene()->CreateRoot("System");
    sys->AddComponent<Vesk::Json::JsonManager>();
    auto* save = sys->AddComponent<Vesk::SaveData::SaveManager>();
    for (int g = 0; g < 9; ++g) {
      save->Guests[g] = {.catchedCount = 120 + g, .isRead = true};
      for (int k = 1; k <= 35; ++k)
        save->Guchies[g][k] = {.catchedCount = k, .isRead = k % 2 == 0, .isReadOnDiary = true};
    }
    Vesk::SaveData::BalloonList balloons;
    // Ids wrap at different lengths to vary the records: i = 49 gives guest 1, grumble 20 and a
    // total time of 612.5.
    for (int i = 0; i < 50; ++i)
      balloons.push_back({.guestId = i % 3,
                          .guchiId = 1 + i % 30,
                          .totalTime = 12.5f * i,
                          .price = 60,
                          .posX = 1.5f * i,
                          .posY = -2.0f * i});
    for (int seat = 0; seat < 3; ++seat) save->DebugSaveGuestSeat(seat, seat);
    int n = 0;
    for (auto _ : state) {
      // The counter carries on across iterations, so Money is 1, 2, 3 and never repeats a value
      // within a run.
      save->Money = ++n;  // a real change each time
      save->SaveBalloons(balloons);
      save->Save(false);
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_DurableSaveOfAFullState)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
