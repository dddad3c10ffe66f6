// The shipped Japanese overlay is what an engine in that language reads: the
// master data and the code's own interface texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "data/master/InterfaceText.h"
#include "data/master/JsonManager.h"
#include "engine/Engine.h"

namespace {

std::unique_ptr<engine::Engine> EngineIn(std::string locale) {
  engine::EngineConfig cfg;
  cfg.assetRoot = YATAI_TEST_ASSET_DIR;
  cfg.locale = std::move(locale);
  return std::make_unique<engine::Engine>(std::move(cfg));
}

TEST(Locale, JapaneseReadsTheOverlayAndEnglishTheBase) {
  const auto en = [] {
    auto eng = EngineIn("en");
    return Vesk::Json::JsonManager::LoadResource();
  }();
  auto eng = EngineIn("ja");
  const auto ja = Vesk::Json::JsonManager::LoadResource();
  EXPECT_EQ(ja->System.at("CHECK_PRE_TEXT"), "{0}円です。ありがとうございました。");
  EXPECT_NE(ja->Characters.at(0).name, en->Characters.at(0).name);
  EXPECT_EQ(ja->Foods.at(1).cost_price, en->Foods.at(1).cost_price);

  EXPECT_EQ(Vesk::InterfaceText("POPUP_NEW_GUEST", "NEW GUEST"), "新しいお客さん");
  // A key the overlay lacks falls back to the code's English.
  EXPECT_EQ(Vesk::InterfaceText("NO_SUCH_TEXT", "Fallback"), "Fallback");
  eng.reset();
  eng = EngineIn("en");
  EXPECT_EQ(Vesk::InterfaceText("POPUP_NEW_GUEST", "NEW GUEST"), "NEW GUEST");
}

// The pictures with words a player reads have their Japanese versions, which
// a Japanese engine loads in place of the English ones.
TEST(Locale, JapaneseDrawsItsOwnWordPictures) {
  auto eng = EngineIn("ja");
  for (const char* path : {"Textures/ui/title_logo", "Textures/ui/touch_to_start",
                           "Textures/ui/fever_title", "Textures/ads/rect_local"}) {
    EXPECT_TRUE(eng->resources().Translated(path, {".svg"})) << path;
    const auto image = eng->resources().LoadImage(path);
    ASSERT_TRUE(image) << path;
    EXPECT_NE(image->file.string().find("locale/ja/"), std::string::npos) << image->file;
  }
  EXPECT_FALSE(eng->resources().Translated("Textures/ui/panel", {".svg"}))
      << "no words, no version";
  eng.reset();
  eng = EngineIn("en");
  EXPECT_FALSE(eng->resources().Translated("Textures/ui/fever_title", {".svg"}));
}

// Every key the code asks for, found where it asks: a key the overlay lacks
// would leave that text in English.
TEST(Locale, JapaneseHasEveryInterfaceKeyTheCodeAsksFor) {
  std::ifstream ja(std::string(YATAI_TEST_ASSET_DIR) + "/locale/ja/Texts/interface.json");
  const auto texts = nlohmann::json::parse(ja);
  const std::regex call(R"re(InterfaceText\(\s*"([A-Z0-9_]+)")re");
  std::set<std::string> keys;
  for (const auto& e : std::filesystem::recursive_directory_iterator(YATAI_TEST_SOURCE_DIR)) {
    if (e.path().extension() != ".cpp") continue;
    std::ifstream in(e.path());
    std::stringstream code;
    code << in.rdbuf();
    const std::string s = code.str();
    for (std::sregex_iterator m(s.begin(), s.end(), call), end; m != end; ++m) {
      const std::string key = (*m)[1];
      keys.insert(key);
      EXPECT_TRUE(texts.contains(key)) << key << " in " << e.path();
    }
  }
  EXPECT_TRUE(keys.contains("TITLE_TOUCH_TO_START"));  // the scan found the calls
}

}  // namespace
