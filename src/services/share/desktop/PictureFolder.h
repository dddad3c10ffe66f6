#pragma once
// Where the desktop keeps the player's pictures, and copying one in under a
// name of its own.

#include <filesystem>

namespace Vesk::SnsModal::Desktop {

// $XDG_PICTURES_DIR, else the folder xdg-user-dir names for PICTURES (when
// it is not just the home folder), else ~/Pictures; with "Yatai" below it.
std::filesystem::path PictureFolder();

// Copies source into folder (created when missing) as "Yatai-<date>-<time>.png",
// with "-2", "-3", ... when that name is taken: never over another file.
// Throws Plugin::PluginError when the copy fails.
std::filesystem::path CopyAsNewPicture(const std::filesystem::path& source,
                                       const std::filesystem::path& folder);

}  // namespace Vesk::SnsModal::Desktop
