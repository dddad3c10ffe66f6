#pragma once
// The XDG base directories: a variable that holds a relative path is ignored,
// as the XDG rule asks, and the folder under $HOME takes its place.

#include <filesystem>
#include <optional>

namespace platform {

// $variable when it is an absolute path, else $HOME/homeRelative; none when
// neither ($HOME unset or empty).
std::optional<std::filesystem::path> XdgDir(const char* variable, const char* homeRelative);

}  // namespace platform
