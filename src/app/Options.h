#pragma once
// Command line of the yatai executable.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  // Draw into memory with the software renderer: no window, no sound.
  bool offscreen = false;
  std::filesystem::path dataDir;
  int frames = -1;  // run until quit (offscreen: one frame)
  std::optional<std::uint64_t> seed;
  std::string lang;  // empty: from the system locale (ChooseLanguage)
  bool verbose = false;
  // The debug tools, as in a Debug build.
  bool debug = false;
  // Write the last frame drawn here as PNG.
  std::optional<std::filesystem::path> screenshot;
  // The scene to start on; empty: the game's start scene.
  std::string scene;
};

// The languages the game has texts for; the first is the fallback.
inline constexpr const char* kLanguages[] = {"en", "ja"};

// The language to run in: flag if given, else the first set of LC_ALL,
// LC_MESSAGES and LANG as POSIX orders them ("ja_JP.UTF-8" is "ja"), else
// English. A locale the game has no texts for ("C", "fr_FR") is English.
std::string ChooseLanguage(const std::string& flag,
                           const std::function<const char*(const char*)>& getenv);

// No data directory was given and there is no default.
struct NoDataDir : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The data directory used when none is given: $XDG_DATA_HOME/yatai (an
// absolute path only), else ~/.local/share/yatai. Throws NoDataDir without HOME.
std::filesystem::path DefaultDataDir();
// The same for the usage text, which never throws.
std::string DefaultDataDirHelp();

}  // namespace app
