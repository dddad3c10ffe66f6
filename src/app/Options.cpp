#include "app/Options.h"

#include <cstdlib>
#include <string_view>

namespace app {

std::string ChooseLanguage(const std::string& flag,
                           const std::function<const char*(const char*)>& getenv) {
  if (!flag.empty()) return flag;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    if (!value || !*value) continue;
    const std::string_view locale(value);
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const char* lang : kLanguages)
      if (code == lang) return lang;
    break;  // the first one set decides, even when it is not one of ours
  }
  return kLanguages[0];
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "yatai";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "yatai";
  return std::filesystem::current_path() / ".yatai";
}

}  // namespace app
