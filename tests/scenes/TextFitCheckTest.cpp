#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/FontMetrics.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlLibraries.h"
#include "scenes/TextFitCheck.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json Load(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

class TextFitCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    libs_ = engine::render::SdlLibraries::Acquire();
    ASSERT_TRUE(libs_->ttf());
    ASSERT_TRUE(metrics_.usable()) << "no UI font to measure with";
  }
  std::shared_ptr<engine::render::SdlLibraries> libs_;
  engine::render::Fonts fonts_;
  engine::render::FontMetrics metrics_{fonts_};
};

const fs::path kAssets = YATAI_TEST_ASSET_DIR;

}  // namespace

// Every text the game ships, in every language, fits the box it is shown in
// at that box's floor size, measured with the game's own font.
TEST_F(TextFitCheckTest, EveryShippedTextFitsItsBox) {
  struct Language {
    fs::path data, interface;
  };
  for (const Language& l :
       {Language{kAssets / "data.json", {}},
        Language{kAssets / "locale/ja/data.json", kAssets / "locale/ja/Texts/interface.json"}}) {
    const auto data = Load(l.data);
    std::optional<nlohmann::json> interface;
    if (!l.interface.empty()) interface = Load(l.interface);
    const TextFitReport r = CheckTextFit(data, interface ? &*interface : nullptr, metrics_);
    EXPECT_GT(r.checked, 2000) << l.data;
    for (const auto& f : r.faults) ADD_FAILURE() << l.data << ": " << f;
  }
}

// A text planted too long for its box is a fault that names where it is and
// which box, in each kind of box the check covers; paged texts are judged
// page by page, so a long page fails but many pages do not.
TEST_F(TextFitCheckTest, APlantedLongTextIsAFaultOfItsBox) {
  const std::string longText(600, 'x');
  const std::string longJa = [] {
    std::string s;
    for (int i = 0; i < 120; ++i) s += "ながいながい話です。";
    return s;
  }();
  const struct {
    const char* box;
    std::function<void(nlohmann::json&)> plant;
  } cases[] = {
      {"advice", [&](nlohmann::json& d) { d["character"][0]["advise_text"] = longJa; }},
      {"farewell", [&](nlohmann::json& d) { d["character"][1]["check_text"] = longText; }},
      {"greeting",
       [&](nlohmann::json& d) { d["character"][2]["appear_text"] = "word " + longText; }},
      {"diary comment",
       [&](nlohmann::json& d) {
         for (auto& g : d["guchi"][0]["guchi"])
           if (g["diary_flag"].get<bool>()) {
             g["diary_comment"] = longJa;
             break;
           }
       }},
      {"parting words",
       [&](nlohmann::json& d) { d["exit_event"][0]["exit_event"][0]["talk"] = longJa; }},
      {"balloon", [&](nlohmann::json& d) { d["guchi"][3]["guchi"][0]["balloon_text"] = longJa; }},
      {"food description", [&](nlohmann::json& d) { d["food"][0]["detail"] = longJa; }},
      {"bill",
       [&](nlohmann::json& d) {
         for (auto& s : d["system"])
           if (s["id"] == "CHECK_PRE_TEXT") s["message"] = longJa + "{0}";
       }},
  };
  // The shipped records the texts are planted in, and nothing else.
  const auto full = Load(kAssets / "data.json");
  nlohmann::json shipped = nlohmann::json::object();
  for (const char* key : {"character", "food", "system"}) shipped[key] = full[key];
  shipped["guchi"] = full["guchi"];
  for (auto& guest : shipped["guchi"])
    guest["guchi"].erase(guest["guchi"].begin() + 2, guest["guchi"].end());
  shipped["guchi"][0]["guchi"][1]["diary_flag"] = true;
  shipped["exit_event"] = nlohmann::json::array({full["exit_event"][0]});
  ASSERT_TRUE(CheckTextFit(shipped, nullptr, metrics_).faults.empty());
  for (const auto& c : cases) {
    auto data = shipped;
    c.plant(data);
    TextFitReport r = CheckTextFit(data, nullptr, metrics_);
    EXPECT_GE(r.perBox[c.box], 1) << c.box;
    ASSERT_FALSE(r.faults.empty()) << c.box;
    EXPECT_NE(r.faults.front().find(std::string("(") + c.box + ")"), std::string::npos)
        << r.faults.front();
  }
  // Parting words are shown a page at a time: more pages are no fault.
  auto data = shipped;
  auto& pages = data["exit_event"][0]["exit_event"];
  for (int i = 0; i < 40; ++i) pages.push_back(pages[0]);
  EXPECT_TRUE(CheckTextFit(data, nullptr, metrics_).faults.empty());
  // The interface texts of a locale are checked too.
  const nlohmann::json interface = {{"HELP_STALL_TEXT", longJa}};
  EXPECT_EQ(CheckTextFit(shipped, &interface, metrics_).perBox["help"], 1);
}
