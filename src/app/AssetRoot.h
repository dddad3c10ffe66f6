#pragma once
// Where the game's assets live. A folder is an asset root when it holds the
// master data file "data.json". The search, in order:
//   - YATAI_ASSETS, when set, and nothing else: an override that fell back
//     silently would hide its own mistake;
//   - the install prefix, found relative to the executable so that a moved
//     prefix still works (bin/yatai -> share/yatai);
//   - the source tree's assets, only for an executable inside the build tree.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct AssetSearch {
  std::optional<std::string> override;    // the value of YATAI_ASSETS
  std::filesystem::path executable;       // this program's file
  std::filesystem::path installRelative;  // from the executable's folder to the installed assets
  std::filesystem::path buildDir;         // the build tree the executable was built in
  std::filesystem::path sourceAssets;     // the source tree's assets

  // The search this executable was built with, from the environment and /proc/self/exe.
  static AssetSearch ForThisProgram();
};

// No place holds the assets; what() names every place looked at.
struct AssetsNotFound : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The places the search looks at, in order.
std::vector<std::filesystem::path> AssetPlaces(const AssetSearch& search);

// The first place that is an asset root; throws AssetsNotFound otherwise.
std::filesystem::path FindAssetRoot(const AssetSearch& search);

}  // namespace app
