#pragma once
// The scenario runner as a subcommand of yatai:
//   yatai sim --script FILE.json [--data-dir D] [--verbose]
// One JSON object per line for each dump step; exit 1 with a message naming
// the step when the script is faulty or an op cannot be carried out.

#include <CLI/CLI.hpp>
#include <functional>

namespace app {

// Adds the subcommand; the returned function runs it when it was given
// (after parsing) and returns the exit code, or -1 when it was not.
std::function<int()> AddSimCommand(CLI::App& cli);

}  // namespace app
