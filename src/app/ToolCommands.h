#pragma once
// The save and data tools: subcommands of yatai.
//   yatai save decode|encode --type T    Base64 text <-> JSON on stdin/stdout
//   yatai save export|check              the store of --data-dir
//   yatai save import FILE               replace the store with an export
//   yatai data check [FILE]              validate a master data file

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>

namespace app {

// Adds the subcommands; the returned function runs the one that was given
// (after parsing) and returns the exit code, or -1 when none was.
std::function<int()> AddToolCommands(CLI::App& cli,
                                     const std::function<std::filesystem::path()>& dataDir);

}  // namespace app
