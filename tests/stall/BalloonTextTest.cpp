#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/FontMetrics.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlLibraries.h"
#include "stall/BalloonLayout.h"
#include "widgets/TextFit.h"

namespace fs = std::filesystem;
using Vesk::Json::Entity::BalloonType;

// Every grumble the game ships, in every language it ships, fits its
// balloon's text box at the floor size with the game's own font: a text
// that would need an ellipsis on the counter fails here.
TEST(BalloonText, EveryShippedGrumbleFitsItsBalloonAtTheFloorSize) {
  auto libs = engine::render::SdlLibraries::Acquire();
  ASSERT_TRUE(libs->ttf());
  engine::render::Fonts fonts;
  engine::render::FontMetrics metrics(fonts);
  ASSERT_TRUE(metrics.usable()) << "no UI font to measure with";

  const fs::path assets = YATAI_TEST_ASSET_DIR;
  int checked = 0;
  for (const fs::path& file : {assets / "data.json", assets / "locale/ja/data.json"}) {
    if (!fs::exists(file)) continue;
    std::ifstream in(file);
    const auto data = nlohmann::json::parse(in);
    for (const auto& guest : data.at("guchi")) {
      for (const auto& g : guest.at("guchi")) {
        const std::string text = g.at("balloon_text");
        const auto type = static_cast<BalloonType>(g.at("balloon_type").get<int>());
        const BalloonTextBox& b = BalloonText::Box(type);
        TextFitBox box;
        box.width = b.size.x;
        box.height = b.size.y;
        box.roundness = b.roundness;
        box.lineSpacing = BalloonText::kLineSpacing;
        const TextFitResult r =
            FitText(text, box, BalloonText::kFloorSize, BalloonText::kFloorSize, metrics);
        EXPECT_FALSE(r.cut) << file.filename() << ": guest " << guest.at("id") << ", grumble "
                            << g.at("id") << ": \"" << text << "\" shows as \"" << r.text << "\"";
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}
