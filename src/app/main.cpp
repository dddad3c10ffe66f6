// The yatai executable: the game, and its tools as subcommands.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "app/DebugCommand.h"
#include "app/Game.h"
#ifndef __EMSCRIPTEN__
#include "app/NotificationCommands.h"
#endif
#include "app/Options.h"
#include "app/SimCommand.h"
#include "app/ToolCommands.h"
#include "platform/BuildInfo.h"

// Options are bound to locals first, parse then fills them, and the subcommand runners get their
// turn before the game starts. The exit code is 2 for a bad command line, 1 when no data directory
// can be found, and otherwise that of the subcommand or the game.
int main(int argc, char** argv) {
  CLI::App cli{std::string(app::kDisplayName) + ": a night oden stall"};
  cli.set_version_flag("--version", std::string(app::kDisplayName) + " " + app::kVersion);
  app::Options opt;
  std::string dataDir;
  std::uint64_t seed = 0;
  auto* headless = cli.add_flag("--headless", opt.headless, "Run without a window or sound");
  auto* offscreen = cli.add_flag("--offscreen", opt.offscreen,
                                 "Draw without a window (software renderer), no sound");
  offscreen->excludes(headless);
  std::string screenshot;
  cli.add_option("--screenshot", screenshot, "Write the last frame drawn to FILE as PNG")
      ->excludes(headless);
  cli.add_option("--scene", opt.scene, "Start on the scene of that name");
  auto* dataDirOpt = cli.add_option("--data-dir", dataDir, "Where the save and the log live")
                         ->default_str(app::DefaultDataDirHelp());
  cli.add_option("--frames", opt.frames, "Run this many frames, then quit")
      ->check(CLI::NonNegativeNumber);
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source");
  cli.add_option("--lang", opt.lang,
                 "Language of the texts (default: from LC_ALL, LC_MESSAGES, LANG; else en)")
      ->check(CLI::IsMember({"en", "ja"}));
  cli.add_flag("-v,--verbose", opt.verbose, "Print the debug log to the console");
  cli.add_flag("--debug", opt.debug, "Show the debug tools (the Debug scene, the speed button)");

  // Captures by reference because dataDir is still empty here; a copy taken now would miss what
  // parse writes into it later.
  const auto runTool = app::AddToolCommands(cli, [&] {
    return dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir);
  });
  const auto runSim = app::AddSimCommand(cli);
  const auto runDebug = app::AddDebugCommand(
      cli, [&] { return dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir); },
      [&] { return opt.debug; });
#ifdef __EMSCRIPTEN__
  // A page cannot schedule notifications: no notifier commands.
  const auto runNotify = [] { return -1; };
#else
  const auto runNotify = app::AddNotificationCommands(cli, [&] {
    return dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir);
  });
#endif

  // Help and version requests derive from ParseError in CLI11, so their handlers must come first;
  // otherwise --help would end with the usage error code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    // Prints the message; its return value is dropped so that every other parse failure gives 2.
    cli.exit(e);
    std::cerr << cli.help();
    return 2;
  }
  // An empty path would quietly mean the player's own store.
  if (dataDirOpt->count() > 0 && dataDir.empty()) {
    std::cerr << "yatai: --data-dir needs a directory, not an empty path\n";
    return 2;
  }
  try {
    // A negative result means the runner had nothing to do and the next one is tried. Zero is a
    // real exit code: a subcommand that succeeds ends the program here.
    if (const int rc = runTool(); rc >= 0) return rc;
    if (const int rc = runSim(); rc >= 0) return rc;
    if (const int rc = runNotify(); rc >= 0) return rc;
    if (const int rc = runDebug(); rc >= 0) return rc;
    // Stays inside the try because DefaultDataDir can throw NoDataDir, as can the runners that ask
    // for the directory.
    opt.dataDir = dataDir.empty() ? app::DefaultDataDir() : std::filesystem::path(dataDir);
  } catch (const app::NoDataDir& e) {
    std::cerr << "yatai: " << e.what() << "\n";
    return 1;
  }
  // Tests whether the option was given, not its value, so --seed 0 counts as a seed.
  if (*seedOpt) opt.seed = seed;
  opt.lang = app::ChooseLanguage(opt.lang, [](const char* v) { return std::getenv(v); });
  if (!screenshot.empty()) opt.screenshot = std::filesystem::path(screenshot);
  return app::RunGame(opt);
}
