#pragma once
// The debug screen's commands from the command line, on the store of --data-dir:
//   yatai debug release-all | release-before-ending | dex | two-exit-events |
//               three-exit-events | three-endings
//   yatai debug release-character ID [--with-dependencies]
//   yatai debug remove-all [--yes]       asks on the terminal without --yes
// Each prints the lines the screen's log panel would show, oldest first.
// They rewrite the save, so a Release build needs --debug, and the store
// must exist already (a mistyped --data-dir would make a new one).

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>

namespace app {

// Adds the subcommand; the returned function runs it (after parsing) and
// returns its exit code, or -1 when it was not given. debugAsked: --debug was given.
std::function<int()> AddDebugCommand(CLI::App& cli,
                                     const std::function<std::filesystem::path()>& dataDir,
                                     const std::function<bool()>& debugAsked);

}  // namespace app
