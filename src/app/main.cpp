// The yatai executable: the game, and its tools as subcommands.

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/BuildInfo.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{std::string(app::kDisplayName) + ": a night oden stall"};
  cli.set_version_flag("--version", std::string(app::kDisplayName) + " " + app::kVersion);
  app::Options opt;
  std::string dataDir;
  std::uint64_t seed = 0;
  cli.add_flag("--headless", opt.headless, "Run without a window or sound");
  cli.add_option("--data-dir", dataDir, "Where the save and the log live")
      ->default_str(app::DefaultDataDir().string());
  cli.add_option("--frames", opt.frames, "Run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
  cli.add_option("--lang", opt.lang, "Language of the texts")->check(CLI::IsMember({"en", "ja"}));
  cli.add_flag("-v,--verbose", opt.verbose, "Print the debug log to the console");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    std::cerr << cli.help();
    return 2;
  }
  opt.dataDir = dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir);
  if (*seedOpt) opt.seed = seed;
  return RunGame(opt);
}
