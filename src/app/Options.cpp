/*
 * Settles the two defaults that depend on the environment, the language and the data directory.
 * The lookup function is passed in, so ChooseLanguage can run on made-up variables.
 */
#include "app/Options.h"

#include <cstdlib>
#include <string_view>

#include "platform/XdgDirs.h"

namespace app {

std::string ChooseLanguage(const std::string& flag,
                           const std::function<const char*(const char*)>& getenv) {
  if (!flag.empty()) return flag;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(var);
    // An empty variable counts as unset: with LC_ALL="" and LANG="ja_JP.UTF-8" the search goes on
    // and finds "ja".
    if (!value || !*value) continue;
    const std::string_view locale(value);
    // Without a separator the whole value is the code, so plain "ja" matches too.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const char* lang : kLanguages)
      if (code == lang) return lang;
    break;  // the first one set decides, even when it is not one of ours
  }
  return kLanguages[0];
}

std::filesystem::path DefaultDataDir() {
  const auto data = platform::XdgDir("XDG_DATA_HOME", ".local/share");
  if (!data)
    throw NoDataDir(
        "there is no data directory: HOME is not set (nor XDG_DATA_HOME to an absolute path); "
        "set HOME or give --data-dir DIR");
  return *data / "yatai";
}

std::string DefaultDataDirHelp() {
  try {
    return DefaultDataDir().string();
  } catch (const NoDataDir&) {
    return "none: HOME is not set";
  }
}

}  // namespace app
