#pragma once
// Command line of the yatai executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::filesystem::path dataDir;
  int frames = -1;  // run until quit
  std::optional<std::uint64_t> seed;
  std::string lang = "en";
  bool verbose = false;
};

// The data directory used when none is given: $XDG_DATA_HOME/yatai, else ~/.local/share/yatai.
std::filesystem::path DefaultDataDir();

}  // namespace app
