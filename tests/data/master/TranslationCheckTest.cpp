/*
 * Tests two checks on translated master data. CheckTranslation compares a translation with the
 * English and reports whatever differs besides the texts; CheckWording holds the Japanese itself
 * to a glossary, to each speaker's first person and to rules on marks and numbers. Both return a
 * list of problems, which is empty for good data. Each test first shows that its good data passes
 * and then tries faulty variants one at a time, looking for the words that locate the fault.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../DataFixture.h"
#include "data/master/TranslationCheck.h"

using nlohmann::ordered_json;
using Vesk::Json::CheckTranslation;

namespace {

// The fixture yields the plain json type, so the data goes through text to become the ordered_json
// that the check takes.
ordered_json English() {
  return ordered_json::parse(datatest::SmallMasterData().dump());
}

// Every text of the file rewritten, as a translation would.
ordered_json Translated() {
  // Starting from the English keeps ids, prices and flags equal.
  ordered_json j = English();
  for (auto& c : j["character"]) c["name"] = "名前", c["profile"] = "紹介";
  for (auto& g : j["guchi"])
    for (auto& x : g["guchi"]) x["balloon_text"] = "愚痴", x["guchi_title"] = "題";
  for (auto& g : j["exit_event"])
    for (auto& p : g["exit_event"]) p["talk"] = "台詞";
  for (auto& f : j["food"]) f["name"] = "大根";
  // The {0} has to survive, because the placeholders must match those of the English.
  j["system"][0]["message"] = "{0}円です。";
  return j;
}

TEST(TranslationCheck, OtherTextsAreAllThatMayDiffer) {
  // This must hold first: the cases below build on the same data and look at the front problem,
  // which would otherwise be a different one.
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
         // The new key takes over the old one's value and the old one goes, so the number of keys
         // stays the same and the names alone give it away.
         auto& f = j["food"][0];
         f["title"] = f["name"];
         f.erase("name");
       },
       "keys"},
      {"a text that is a number", [](auto& j) { j["food"][0]["detail"] = 3; }, "not a text"},
      {"a service id",
       [](auto& j) {
         // The new table has one record, as the English has, so a count of records would not
         // reveal the change.
         j["id"] = ordered_json::array({{{"id", "X"}, {"value", "y"}}});
       },
       "id"},
  };
  for (const auto& c : cases) {
    ordered_json j = Translated();
    c.change(j);
    const auto problems = CheckTranslation(English(), j);
    // Stops the test here on an empty list, since front() may not be called on one.
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_NE(problems.front().find(c.names), std::string::npos)
        << c.what << ": " << problems.front();
  }
}

}  // namespace

namespace {

// A guest 3 who says わたし, a keeper who says 俺, and the lamp's one name.
const nlohmann::json kGlossary = nlohmann::json::parse(R"({
  "terms": [{"en": "lamp", "use": "ランプ", "not": ["電灯"], "except": ["懐中電灯"]},
            {"en": "the keeper", "use": "おやじ", "not": ["大将"], "in": "narration"}],
  "voices": {"3": {"first_person": "わたし", "not": ["私"]},
             "keeper": {"first_person": "俺", "not": ["おれ"]}}})");

// Guest 3's grumble and parting words, one ending and one name.
ordered_json Wording(const std::string& balloon, const std::string& diary, const std::string& talk,
                     const std::string& ending, const std::string& name = "坂口理恵") {
  // Each text has its own speaker. The balloon and the talk, with talk_type 0, are guest 3's, the
  // diary comment is the keeper's, and the ending is narration. Event 310 leads to guest 3 because
  // the hundreds of its id are the guest.
  return ordered_json{
      {"character", {{{"id", 3}, {"name", name}}}},
      {"guchi",
       {{{"id", 3},
         {"guchi", {{{"id", 1}, {"balloon_text", balloon}, {"diary_comment", diary}}}}}}},
      {"exit_event",
       {{{"id", 310}, {"exit_event", {{{"id", 0}, {"talk", talk}, {"talk_type", 0}}}}}}},
      {"ending", {{{"id", 1}, {"text_1", ending}, {"text_2", ""}}}},
  };
}

}  // namespace

// The house rules each name their record; what a voice or a word may do passes.
TEST(TranslationCheck, WordingKeepsTheGlossaryTheVoicesAndTheMarks) {
  const auto none = nlohmann::json();
  // Each text comes close to a rule without breaking it. 大将 is barred in narration, but here a
  // guest says it; 懐中電灯 contains the barred 電灯 but is a listed exception; ！ is followed by a
  // full-width space; the year is in digits, while the 四 of 四本 is a count and may stay in kanji.
  EXPECT_EQ(Vesk::Json::CheckWording(
                Wording("大将、わたしの傘！　見て。", "俺も聴いている。", "懐中電灯を持つ父。",
                        "おやじは1994年に笑った。マッチ四本ぶん。"),
                none, kGlossary),
            std::vector<std::string>{});
  // Each case puts one fault into one text, and names holds the part of the message that tells the
  // place or the rule.
  const struct {
    const char* what;
    ordered_json data;
    const char* names;
  } cases[] = {
      {"a term's other form", Wording("古い電灯。", "", "", ""),
       "guchi 3 grumble 1 \"balloon_text\": \"電灯\" for lamp"},
      {"the keeper's other name in narration", Wording("", "", "", "大将は笑った。"),
       "ending 1 \"text_1\": \"大将\" for the keeper"},
      {"another first person in the parting words", Wording("", "", "私の声。", ""),
       "exit_event 310 page 0: \"私\" in the voice of guest 3"},
      {"the keeper's", Wording("", "おれも。", "", ""), "in the voice of the keeper"},
      {"a half-width mark", Wording("聴いてます?", "", "", ""), "a half-width \"?\""},
      {"no space after ！", Wording("来た！あの子が。", "", "", ""), "no full-width space"},
      {"a year in kanji", Wording("", "", "", "一九九四年。"), "\"一九九四\" is a number"},
      {"a clock time in kanji", Wording("四時に。", "", "", ""), "\"四\" is a number"},
      {"a space in a name", Wording("", "", "", "", "坂口 理恵"), "inside the name"},
  };
  for (const auto& c : cases) {
    const auto found = Vesk::Json::CheckWording(c.data, none, kGlossary);
    // Exactly one: the rule must report its fault once, and no other rule may object to the same
    // text.
    ASSERT_EQ(found.size(), 1u) << c.what << ": " << ordered_json(found).dump();
    EXPECT_NE(found[0].find(c.names), std::string::npos) << c.what << ": " << found[0];
  }
  // The interface texts are narration; English left in place is not held to the rules.
  const auto found = Vesk::Json::CheckWording(
      Wording("", "", "", ""), {{"DIARY_TITLE", "大将の手帳"}, {"OK", "Sure?"}}, kGlossary);
  // Two texts go in and one problem comes out: 大将 is reported as in an ending, and the half-width
  // mark of "Sure?" passes because that text is English.
  ASSERT_EQ(found.size(), 1u) << ordered_json(found).dump();
  EXPECT_NE(found[0].find("interface \"DIARY_TITLE\""), std::string::npos);
}
