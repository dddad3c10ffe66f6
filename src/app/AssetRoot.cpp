/*
 * Finds the folder that holds the game's assets. The search inputs are gathered from the
 * environment, the running executable and build-time paths, turned into an ordered list of
 * candidates, and the first candidate containing data.json wins. If none does, the exception lists
 * the places tried.
 */
#include "app/AssetRoot.h"

#include <algorithm>
#include <cstdlib>

namespace app {
namespace fs = std::filesystem;

namespace {

// Compares whole path elements after resolving links, so /src/build-old is not inside /src/build.
// The directory counts as inside itself, and a path that can't be resolved gives false.
bool IsInside(const fs::path& file, const fs::path& dir) {
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(file, ec);
  if (ec) return false;
  const fs::path d = fs::weakly_canonical(dir, ec);
  if (ec || d.empty()) return false;
  auto [di, fi] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  // A trailing separator shows up as one empty element.
  return di == d.end() || (std::next(di) == d.end() && di->empty());
}

}  // namespace

AssetSearch AssetSearch::ForThisProgram() {
  AssetSearch s;
  // An empty variable counts as unset.
  if (const char* env = std::getenv("YATAI_ASSETS"); env && *env) s.override = env;
  std::error_code ec;
  // On failure the path is left empty, and AssetPlaces then offers no places.
  s.executable = fs::read_symlink("/proc/self/exe", ec);
  s.installRelative = YATAI_INSTALL_ASSETS_RELATIVE;
  s.buildDir = YATAI_BUILD_DIR;
  s.sourceAssets = YATAI_ASSET_DIR;
  return s;
}

std::vector<fs::path> AssetPlaces(const AssetSearch& search) {
  // An override replaces the other places, so a wrong one fails instead of falling back.
  if (search.override) return {fs::path(*search.override)};
  std::vector<fs::path> places;
  if (!search.executable.empty()) {
    // The path is relative to the executable's folder: /opt/bin/game with ../share gives
    // /opt/share.
    places.push_back((search.executable.parent_path() / search.installRelative).lexically_normal());
    if (!search.buildDir.empty() && IsInside(search.executable, search.buildDir))
      places.push_back(search.sourceAssets);
  }
  return places;
}

fs::path FindAssetRoot(const AssetSearch& search) {
  const auto places = AssetPlaces(search);
  for (const auto& p : places) {
    std::error_code ec;
    // With the error code, a place that can't be examined is passed over instead of ending the
    // search.
    if (fs::is_regular_file(p / "data.json", ec)) return p;
  }
  std::string msg = "no game assets (data.json) found; looked in";
  if (places.empty()) msg += " no place (the executable's own path is unknown)";
  for (size_t i = 0; i < places.size(); ++i) {
    msg += (i ? ", " : " ") + places[i].string();
    if (search.override) msg += " (YATAI_ASSETS)";
  }
  if (!search.override) msg += "; set YATAI_ASSETS to the folder that holds them";
  throw AssetsNotFound(msg);
}

}  // namespace app
