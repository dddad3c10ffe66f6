#pragma once
// What 'yatai sim' does once its command line is read.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace sim {

// Runs the script: one line on out per dump, notes and the error on err.
// Returns 0, or 1 when the script is faulty or an op cannot be carried out.
int RunScript(const std::filesystem::path& script,
              const std::optional<std::filesystem::path>& dataDir,
              const std::filesystem::path& assetRoot, std::ostream& out, std::ostream& err,
              bool verbose = false, const std::string& locale = "en");

}  // namespace sim
