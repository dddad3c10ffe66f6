#include "app/Options.h"

#include <cstdlib>

namespace app {

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "yatai";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "yatai";
  return std::filesystem::current_path() / ".yatai";
}

}  // namespace app
