/*
 * Picks a base directory from the environment, reading it afresh at each call and creating
 * nothing.
 */
#include "platform/XdgDirs.h"

#include <cstdlib>

namespace platform {

std::optional<std::filesystem::path> XdgDir(const char* variable, const char* homeRelative) {
  // An empty variable counts as unset.
  if (const char* v = std::getenv(variable); v && *v && std::filesystem::path(v).is_absolute())
    return std::filesystem::path(v);
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / homeRelative;
  return std::nullopt;
}

}  // namespace platform
