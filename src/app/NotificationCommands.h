#pragma once
// The desktop notifications from the command line:
//   yatai notifications     the pending ones of --data-dir
//   yatai notify-at ...     the waiting process the game starts (not for people)

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>

namespace app {

// Adds the subcommands; the returned function runs the one given (after
// parsing) and returns its exit code, or -1 when none was.
std::function<int()> AddNotificationCommands(CLI::App& cli,
                                             const std::function<std::filesystem::path()>& dataDir);

}  // namespace app
