#include <gtest/gtest.h>

#include <functional>

#include "../DataFixture.h"
#include "data/master/TranslationCheck.h"

using nlohmann::ordered_json;
using Vesk::Json::CheckTranslation;

namespace {

ordered_json English() {
  return ordered_json::parse(datatest::SmallMasterData().dump());
}

// Every text of the file rewritten, as a translation would.
ordered_json Translated() {
  ordered_json j = English();
  for (auto& c : j["character"]) c["name"] = "名前", c["profile"] = "紹介";
  for (auto& g : j["guchi"])
    for (auto& x : g["guchi"]) x["balloon_text"] = "愚痴", x["guchi_title"] = "題";
  for (auto& g : j["exit_event"])
    for (auto& p : g["exit_event"]) p["talk"] = "台詞";
  for (auto& f : j["food"]) f["name"] = "大根";
  j["system"][0]["message"] = "{0}円です。";
  return j;
}

TEST(TranslationCheck, OtherTextsAreAllThatMayDiffer) {
  EXPECT_EQ(CheckTranslation(English(), Translated()), std::vector<std::string>{});

  const struct {
    const char* what;
    std::function<void(ordered_json&)> change;
    const char* names;  // in the one problem reported
  } cases[] = {
      {"a price", [](auto& j) { j["food"][0]["cost_price"] = 1; }, "food[0]: \"cost_price\""},
      {"a grumble's flag", [](auto& j) { j["guchi"][0]["guchi"][1]["pop_lv4_flag"] = true; },
       "guchi[0] (id 3)[1]: \"pop_lv4_flag\""},
      {"a page's speaker", [](auto& j) { j["exit_event"][0]["exit_event"][2]["talk_type"] = 1; },
       "\"talk_type\""},
      {"a lost placeholder", [](auto& j) { j["system"][0]["message"] = "お勘定です。"; },
       "placeholders"},
      {"an extra placeholder", [](auto& j) { j["notification"][0]["message"] = "{0}"; },
       "placeholders"},
      {"advice where there was none",
       [](auto& j) { j["guchi"][0]["guchi"][0]["diary_comment"] = "x"; },
       "\"diary_comment\" is written where the English is empty"},
      {"a dropped record", [](auto& j) { j["food"].erase(j["food"].size() - 1); },
       "food: 2 records"},
      {"a dropped page", [](auto& j) { j["exit_event"][0]["exit_event"].erase(0); }, "entries"},
      {"records reordered", [](auto& j) { std::swap(j["food"][0], j["food"][1]); }, "\"id\""},
      {"a renamed key",
       [](auto& j) {
         auto& f = j["food"][0];
         f["title"] = f["name"];
         f.erase("name");
       },
       "keys"},
      {"a text that is a number", [](auto& j) { j["food"][0]["detail"] = 3; }, "not a text"},
      {"a service id",
       [](auto& j) {
         j["id"] = ordered_json::array({{{"id", "X"}, {"value", "y"}}});
       },
       "id"},
  };
  for (const auto& c : cases) {
    ordered_json j = Translated();
    c.change(j);
    const auto problems = CheckTranslation(English(), j);
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_NE(problems.front().find(c.names), std::string::npos)
        << c.what << ": " << problems.front();
  }
}

}  // namespace
