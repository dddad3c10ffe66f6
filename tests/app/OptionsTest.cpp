/*
 * Runs a table of flags and locale variables through app::ChooseLanguage, handing it a lookup over
 * each row's own map in place of the process environment.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Options.h"

namespace {

// A failing row does not stop the loop, and its message prints the flag and the variables, so one
// run shows which rows are wrong.
TEST(ChooseLanguage, FlagThenTheFirstLocaleVariableSetThenEnglish) {
  using Env = std::map<std::string, std::string>;
  const struct {
    const char* flag;
    Env env;
    const char* want;
  } cases[] = {
      {"", {}, "en"},
      {"", {{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {"en", {{"LANG", "ja_JP.UTF-8"}}, "en"},  // the flag wins
      {"ja", {{"LC_ALL", "C"}}, "ja"},
      {"", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "ja"},
      {"", {{"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US.UTF-8"}}, "ja"},
      {"", {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "en"},
      {"", {{"LC_ALL", ""}, {"LANG", "ja"}}, "ja"},  // set but empty counts as unset
      {"", {{"LANG", "ja_JP@euro"}}, "ja"},
      // A locale without texts of ours is English, not the next variable's.
      {"", {{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
      {"", {{"LANG", "C.UTF-8"}}, "en"},
      {"", {{"LANG", "jav_ID"}}, "en"},
  };
  for (const auto& c : cases) {
    // Answers as getenv does: null for a name the row lacks, an empty string for one set to
    // nothing. The pointer leads into the row's map, which outlives the call.
    const auto get = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string env;
    for (const auto& [k, v] : c.env) env += k + "=" + v + " ";
    EXPECT_EQ(app::ChooseLanguage(c.flag, get), c.want) << "flag '" << c.flag << "' " << env;
  }
}

}  // namespace
