/*
 * Tests the way from JSON text to checked master data in three stages. MasterData::Parse turns
 * text into records and throws MasterDataError at a fault of form, CheckMasterData takes parsed
 * data and returns a list of broken references and limits, and adding JsonManager to a scene
 * object refuses data that fails the check. Most cases start from SmallMasterData, spoil a copy
 * and look for a piece of the resulting message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../DataFixture.h"
#include "data/master/MasterDataCheck.h"

using namespace Vesk::Json;
using Entity::PopLevel;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Goes through text, as a real file would. The name given here is the "data.json" that the
// expected messages begin with.
MasterData Parse(const json& j) {
  return MasterData::Parse(j.dump(), "data.json");
}

TEST(MasterData, RecordsComeOutAsTheFileSays) {
  const MasterData d = Parse(datatest::SmallMasterData());
  // Guest 3's grumble 5, which the fixture builds with the flags false, true, true, false. Its
  // highest level is therefore LV3, although LV1 is off.
  const auto& g = d.Guchies.at(3).at(5);
  EXPECT_EQ(g.pop_flag.at(PopLevel::LV1), false);
  EXPECT_EQ(g.pop_flag.at(PopLevel::LV2), true);
  EXPECT_EQ(g.pop_flag.at(PopLevel::LV3), true);
  EXPECT_EQ(g.pop_flag.at(PopLevel::LV4), false);
  EXPECT_EQ(g.GetMaxPopLevel(), PopLevel::LV3);
  EXPECT_EQ(g.pop_character_id, 7);
  EXPECT_EQ(d.Characters.at(7).ng_character_ids, (std::vector<int>{3}));
  EXPECT_EQ(d.Endings.at(1).bgm_id, Entity::EndingBGM::BADEND);

  // The key is 305. In the pages, nth goes by position and yields the id with the page, while at
  // looks up by id.
  const auto& pages = d.ExitEvents.at(GameDef::GetExitEvent(3, 5));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages.nth(0).first, 0);
  EXPECT_EQ(pages.nth(2).second.talk, "z");
  EXPECT_EQ(pages.at(1).talk_type, Entity::TalkType::Oyaji);

  std::vector<int> order;
  for (const auto& [id, f] : d.Foods) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));  // file order, not id order
  EXPECT_EQ(d.System.at("CHECK_PRE_TEXT"), "That's {0}.");
}

// One way to break good data: spoil edits a fresh copy of the small master data, and message is a
// part of the error text, not the whole of it.
struct BadCase {
  const char* name;
  std::function<void(json&)> spoil;
  const char* message;  // what the error must say
};
// Names the case in test listings (and so in ctest's names) instead of its bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadMasterData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMasterData, FailsWithWhereAndWhat) {
  json j = datatest::SmallMasterData();
  GetParam().spoil(j);
  // FAIL returns from the test when the data is accepted. An exception of another type is not
  // caught here and fails the test too.
  try {
    Parse(j);
    FAIL() << "accepted";
  } catch (const MasterDataError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Records are counted from 0 and named with their id as well: character[1] is "record 1 (id 7)".
// For a duplicate the later record is blamed: food[2] takes the id 1 that food[1] already has.
// 4294967296 is 2 to the power 32, which would turn into 0 if it were cut to 32 bits. The last
// argument uses each case's name as the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMasterData,
    ::testing::Values(
        BadCase{"MissingKey", [](json& j) { j["character"][1].erase("ending_id"); },
                "data.json: table \"character\", record 1 (id 7), key \"ending_id\": missing"},
        BadCase{"WrongType", [](json& j) { j["food"][0]["sell_price"] = "20"; },
                "table \"food\", record 0 (id 2), key \"sell_price\": expected an integer, found a "
                "string"},
        BadCase{"Fraction", [](json& j) { j["food"][0]["sell_price"] = 2.5; },
                "found a number with a fraction"},
        BadCase{"DuplicateId", [](json& j) { j["food"][2]["id"] = 1; },
                "record 2 (id 1), key \"id\": duplicate id 1"},
        BadCase{
            "DuplicateGrumble", [](json& j) { j["guchi"][0]["guchi"][1]["id"] = 1; },
            "table \"guchi\", record 0 (id 3), guchi record 1 (id 1), key \"id\": duplicate id 1"},
        BadCase{"DuplicatePage", [](json& j) { j["exit_event"][0]["exit_event"][2]["id"] = 0; },
                "duplicate id 0"},
        BadCase{"DuplicateText", [](json& j) { j["system"].push_back(j["system"][0]); },
                "duplicate id CHECK_PRE_TEXT"},
        BadCase{"MissingTable", [](json& j) { j.erase("notification"); },
                "table \"notification\": the table is missing"},
        BadCase{"BadListEntry",
                [](json& j) {
                  // The first entry is good, so the message must point at index 1 and not just at
                  // the list.
                  j["character"][0]["favorite_food_ids"] = {1, "x"};
                },
                "key \"favorite_food_ids[1]\": expected an integer"},
        BadCase{"TooBig", [](json& j) { j["food"][0]["cost_price"] = 4294967296LL; },
                "does not fit a 32-bit integer"}),
    [](const auto& info) { return info.param.name; });

TEST(MasterData, MalformedJsonNamesTheFileAndPlace) {
  try {
    MasterData::Parse("{\"character\": [}", "assets/data.json");
    FAIL();
  } catch (const MasterDataError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/data.json: malformed JSON"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos);
  }
  // A number too large for a double is the reader's range fault, not a parse error.
  try {
    // The first record is readable, so the place in the message has to be the second one, index 1.
    MasterData::Parse(R"({"character": [{"id": 0}, {"id": 1e999}]})", "assets/data.json");
    FAIL();
  } catch (const MasterDataError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/data.json: malformed JSON"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("key \"character\"[1].\"id\""), std::string::npos)
        << e.what();
  }
}

// Each edit keeps the data parseable and breaks a different rule. The check must go on after the
// first problem, since all of them are expected from one call.
TEST(MasterDataCheck, FindsBrokenReferencesAndUndrawableLevels) {
  json j = datatest::SmallMasterData();
  j["character"][0]["favorite_food_ids"] = {1, 99};
  j["character"][1]["ending_id"] = 42;
  j["guchi"][0]["guchi"][1]["need_guchi_id"] = 9;     // guest 7 has no grumble 9
  j["guchi"][1]["guchi"][0]["pop_lv4_flag"] = false;  // guest 7 has nothing at LV4
  j["exit_event"][0]["exit_event"][1]["id"] = 5;      // pages 0, 5, 2
  j["food"][0]["sell_price"] = INT32_MAX;             // a pot of all foods would overflow
  const auto problems = CheckMasterData(Parse(j));
  // Searches the whole list, so neither the order of the problems nor further ones matter. The
  // small data has such a further one by itself: its system table holds CHECK_PRE_TEXT alone,
  // which is why WELCOM_TEXT is reported without an edit.
  auto has = [&](const std::string& s) {
    for (auto& p : problems)
      if (p.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("character 3: favorite food 99 does not exist"));
  EXPECT_TRUE(has("character 7: ending 42 does not exist"));
  EXPECT_TRUE(has("prerequisite grumble 9 of guest 7 does not exist"));
  EXPECT_TRUE(has("guest 7: no grumble can always be drawn at level LV4"));
  EXPECT_TRUE(has("exit_event 305: pages must run 0, 1, 2"));
  EXPECT_TRUE(has("system table: key WELCOM_TEXT is missing"));
  // 2147483647 for food 2 plus 10 for food 1 and 30 for food 3.
  EXPECT_TRUE(has("food table: the sell_price of all foods sums to 2147483687"));
}

// The game refuses at start what the check refuses, with the check's words,
// instead of failing on its first frames.
TEST(JsonManagerStart, RefusesDataThatFailsTheCheck) {
  const fs::path root = fs::temp_directory_path() / ("yatai-start-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // Starts from the shipped data, so that emptying the grumble table is the one change made to it.
  std::ifstream shipped(std::string(YATAI_TEST_ASSET_DIR) + "/data.json");
  json data = json::parse(shipped);
  data["guchi"] = json::array();
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // engine reads it.
  std::ofstream(root / "data.json") << data.dump();

  engine::EngineConfig cfg;
  cfg.assetRoot = root;
  engine::Engine eng(std::move(cfg));
  eng.RegisterScene("Main", [](engine::Scene&) {});
  eng.LoadSceneNow("Main");
  auto* system = eng.activeScene()->CreateRoot("System");
  try {
    // Nothing was preloaded in this test, so the component reads data.json under assetRoot, and
    // its fault surfaces here as an exception.
    system->AddComponent<Vesk::Json::JsonManager>();
    ADD_FAILURE() << "started";
  } catch (const Vesk::Json::MasterDataError& e) {
    const std::string first = (root / "data.json").string() + ": character ";
    // rfind with position 0 matches at the start only, so this asks that the message begin with
    // the full path and a character's problem.
    EXPECT_EQ(std::string(e.what()).rfind(first, 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("has no grumble group"), std::string::npos);
  }
  fs::remove_all(root);
}

}  // namespace
