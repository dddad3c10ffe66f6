/*
 * SmallMasterData builds the JSON that each fixture copies into master. Start writes that copy out
 * as text, parses it, hands the result to JsonManager through Preload and then sets up a Main
 * scene whose System object carries JsonManager and SaveManager. A test that changes master sees
 * the change after Restart, which parses it again on the same directory. The engine owns the
 * clock, the System object and its components, so the raw pointers wall, system and save hold from
 * one Start to the next Stop.
 */
#pragma once
// A headless engine with a temporary data directory and a small master data
// file built in code, for the data layer's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"

namespace datatest {

// Two guests (ids 3 and 7), three foods in the file order 2, 1, 3.
inline nlohmann::json SmallMasterData() {
  using nlohmann::json;
  // The four flags are the pop levels LV1 to LV4 in order. guchi(5, false, true, true, false, 1,
  // 7) pops at LV2 and LV3, needs grumble 1 first and names character 7.
  auto guchi = [](int id, bool l1, bool l2, bool l3, bool l4, int need = 0, int popChara = -1) {
    return json{{"id", id},
                {"balloon_text", "b"},
                {"guchi_title", "t"},
                {"balloon_type", 6},
                {"guchi_type", 1},
                {"diary_flag", false},
                {"guchi_detail", "d"},
                {"diary_comment", ""},
                {"pop_lv1_flag", l1},
                {"pop_lv2_flag", l2},
                {"pop_lv3_flag", l3},
                {"pop_lv4_flag", l4},
                {"need_guchi_id", need},
                {"pop_character_id", popChara}};
  };
  auto chara = [](int id, json ng, int ending) {
    return json{{"id", id},
                {"name", "n"},
                {"profile", "p"},
                {"appear_text", "a"},
                {"check_text", "c"},
                {"advise_text", ""},
                {"advise_oyaji_text", ""},
                {"favorite_food_ids", {1, 2}},
                {"ng_chara_ids", ng},
                {"ending_flag_character_id", json::array()},
                {"list_order_no", id},
                {"ending_id", ending},
                {"advise_revisit_flag", true}};
  };
  json food = json::array();
  for (auto [id, sell, rel] : {std::tuple{2, 20, 0}, {1, 10, 0}, {3, 30, 500}})
    food.push_back({{"id", id},
                    {"name", "f"},
                    {"detail", "d"},
                    {"cost_price", 5},
                    {"sell_price", sell},
                    {"release_conditions", rel}});
  // nlohmann reads a braced list as an object when all its elements are pairs that start with a
  // string, and as an array otherwise. The extra braces around a lone record, as in "system",
  // therefore keep that table an array of one. Exit event 305 belongs to guest 3 and grumble 5: 3
  // * 100 + 5.
  return json{
      {"character", {chara(3, json::array(), 1), chara(7, {3}, 2)}},
      {"ending",
       {{{"id", 1}, {"text_1", "a"}, {"text_2", "b"}, {"main_end", 0}, {"bgm_id", 2}},
        {{"id", 2}, {"text_1", "a"}, {"text_2", "b"}, {"main_end", 1}, {"bgm_id", 1}}}},
      {"food", food},
      {"guchi",
       {{{"id", 3},
         {"guchi", {guchi(1, true, true, true, true), guchi(5, false, true, true, false, 1, 7)}}},
        {{"id", 7}, {"guchi", {guchi(1, true, true, true, true)}}}}},
      {"exit_event",
       {{{"id", 305},
         {"exit_event",
          {{{"id", 0}, {"feel_lv", 2}, {"talk", "x"}, {"talk_type", 0}},
           {{"id", 1}, {"feel_lv", 2}, {"talk", "y"}, {"talk_type", 1}},
           {{"id", 2}, {"feel_lv", 3}, {"talk", "z"}, {"talk_type", 0}}}}}}},
      {"id", {{{"id", "STORE_URL_ANDROID"}, {"value", "https://example.invalid/store"}}}},
      {"notification", {{{"id", 1}, {"message", "The pot is empty."}}}},
      {"system", {{{"id", "CHECK_PRE_TEXT"}, {"message", "That's {0}."}}}},
  };
}

class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories.
    dir = std::filesystem::temp_directory_path() /
          ("yatai-data-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    Start();
  }
  void TearDown() override {
    // The engine goes first, so that it is no longer there when its directory is deleted. Preload
    // is static and its data would outlive the engine, hence the call with null.
    Stop();
    Vesk::Json::JsonManager::Preload(nullptr);
    std::filesystem::remove_all(dir);
  }

  // A new process on the same data directory.
  void Start() {
    engine::EngineConfig cfg;
    cfg.dataDir = dir;
    auto clock = std::make_unique<engine::ManualWallClock>(
        *engine::LocalDateTime::Parse("2027-01-01T20:00:00"));
    // The pointer is taken before the move; afterwards the engine's configuration owns the clock
    // and tests still need to advance it.
    wall = clock.get();
    cfg.clock = std::move(clock);
    eng = std::make_unique<engine::Engine>(std::move(cfg));
    // This has to come before the JsonManager component is added below, so that the component
    // finds the fixture's data.
    Vesk::Json::JsonManager::Preload(std::make_shared<const Vesk::Json::MasterData>(
        Vesk::Json::MasterData::Parse(master.dump(), "fixture.json")));
    eng->RegisterScene("Main", [](engine::Scene&) {});
    eng->LoadSceneNow("Main");
    system = eng->activeScene()->CreateRoot("System");
    system->AddComponent<Vesk::Json::JsonManager>();
    save = system->AddComponent<Vesk::SaveData::SaveManager>();
    eng->DontDestroyOnLoad(system);
  }
  void Stop() { eng.reset(); }
  // Stopping first matters: Start alone would construct the new engine while the old one was still
  // alive.
  void Restart() {
    Stop();
    Start();
  }

  // SetUp has already parsed this when a test body runs, so an edit takes effect at the next
  // Start.
  nlohmann::json master = SmallMasterData();
  std::filesystem::path dir;
  std::unique_ptr<engine::Engine> eng;
  engine::ManualWallClock* wall = nullptr;
  engine::Object* system = nullptr;
  Vesk::SaveData::SaveManager* save = nullptr;
};

}  // namespace datatest
