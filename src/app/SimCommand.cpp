/*
 * Adds the command that runs a scenario script and passes its dumps to stdout and its messages to
 * stderr. Parsing fills a shared State and sets a flag; the returned function checks the flag,
 * finds the assets and hands everything to the script runner, whose result becomes the exit code.
 */
#include "app/SimCommand.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetRoot.h"
#include "sim/SimMain.h"

namespace app {

std::function<int()> AddSimCommand(CLI::App& cli) {
  struct State {
    std::string script;
    std::string dataDir;
    bool verbose = false;
    std::string lang = "en";
    bool given = false;
  };
  auto st = std::make_shared<State>();
  auto* sim = cli.add_subcommand("sim", "Run a scenario on the stall headless and print its dumps");
  sim->add_option("--script", st->script, "The scenario (JSON)")->required();
  sim->add_option("--data-dir", st->dataDir,
                  "The store to run on (default: a temporary one, removed afterwards)");
  sim->add_flag("--verbose", st->verbose, "Print the game's debug log to stderr");
  // Fixed, not from the system locale: a scenario's dumps must not depend on the machine.
  sim->add_option("--lang", st->lang, "Language of the texts (default: en)")
      ->check(CLI::IsMember({"en", "ja"}));
  // The flag tells a parsed sim command from an absent one, for which the returned function gives
  // -1.
  sim->callback([st] { st->given = true; });
  return [st]() -> int {
    if (!st->given) return -1;
    // Left empty without --data-dir, which asks the runner for its temporary store.
    std::optional<std::filesystem::path> dir;
    if (!st->dataDir.empty()) dir = st->dataDir;
    std::filesystem::path assets;
    try {
      assets = FindAssetRoot(AssetSearch::ForThisProgram());
    } catch (const AssetsNotFound& e) {
      std::cerr << "yatai: " << e.what() << "\n";
      return 1;
    }
    return sim::RunScript(st->script, dir, assets, std::cout, std::cerr, st->verbose, st->lang);
  };
}

}  // namespace app
