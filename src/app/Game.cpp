#include "app/Game.h"

#include <iostream>
#include <random>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace app {

int RunGame(const app::Options& opt) {
  engine::EngineConfig cfg;
  cfg.assetRoot = YATAI_ASSET_DIR;
  cfg.locale = opt.lang;
  cfg.dataDir = opt.dataDir;
  if (opt.seed)
    cfg.seed = *opt.seed;
  else
    cfg.seed = static_cast<std::uint64_t>(std::random_device{}());

  std::error_code ec;
  std::filesystem::create_directories(opt.dataDir, ec);
  engine::Log::Open(opt.dataDir / "yatai.log", opt.verbose);

  std::unique_ptr<engine::Engine> eng;
  try {
    eng = std::make_unique<engine::Engine>(std::move(cfg));
  } catch (const engine::StoreLockedError& e) {
    std::cerr << "yatai: " << e.what() << "\n";
    return 1;
  } catch (const engine::StoreError& e) {
    std::cerr << "yatai: " << e.what() << "\n";
    return 1;
  }

  eng->RegisterScene("Empty", [](engine::Scene&) {});
  eng->LoadSceneNow("Empty");
  eng->time().targetFrameRate = 45;

  if (opt.headless) {
    engine::DrivenClockSource clock(1.0f / 45.0f);
    eng->Run(clock, opt.frames);
  } else {
    engine::RealClockSource clock;
    eng->Run(clock, opt.frames);
  }
  if (eng->hasPrefs()) eng->prefs().Save();
  engine::Log::Debug("quit after {} frames", eng->time().frameCount);
  engine::Log::Close();
  return 0;
}

}  // namespace app
