#pragma once
// Command line of the yatai executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  // Draw into memory with the software renderer: no window, no sound.
  bool offscreen = false;
  std::filesystem::path dataDir;
  int frames = -1;  // run until quit (offscreen: one frame)
  std::optional<std::uint64_t> seed;
  std::string lang = "en";
  bool verbose = false;
  // The debug tools, as in a Debug build.
  bool debug = false;
  // Write the last frame drawn here as PNG.
  std::optional<std::filesystem::path> screenshot;
  // The scene to start on; empty: the game's start scene.
  std::string scene;
};

// The data directory used when none is given: $XDG_DATA_HOME/yatai, else ~/.local/share/yatai.
std::filesystem::path DefaultDataDir();

}  // namespace app
