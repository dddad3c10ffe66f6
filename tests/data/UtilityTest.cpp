/*
 * Pins down the static helpers of Utility: picture paths, time differences, the back key and gcd.
 * These helpers take no engine argument, so the fixture keeps one alive around them, with the test
 * assets and a clock that moves when a test advances it. The gcd test needs no engine and stands
 * outside the fixture.
 */
#include <gtest/gtest.h>

#include "data/GameDef.h"
#include "data/Utility.h"
#include "engine/Engine.h"

using Vesk::Utility;
using Vesk::Json::Entity::BalloonType;
using Vesk::Json::Entity::PopLevel;

namespace {

class UtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineConfig cfg;
    cfg.assetRoot = YATAI_TEST_ASSET_DIR;
    auto clock = std::make_unique<engine::ManualWallClock>(
        *engine::LocalDateTime::Parse("2027-01-01T20:00:00"));
    wall = clock.get();
    cfg.clock = std::move(clock);
    eng = std::make_unique<engine::Engine>(std::move(cfg));
  }
  std::unique_ptr<engine::Engine> eng;
  engine::ManualWallClock* wall;
};

TEST_F(UtilityTest, PicturePathsKeepTheirFormats) {
  // The first number goes up by one and is padded to two digits, 4 to 05 and 9 to 10. The second
  // gets a zero in front whatever its length, so 3 gives 03 and 12 gives 012.
  EXPECT_EQ(Utility::GetCharaFileName(4, 3), "Textures/chara/ch1_05_03");
  EXPECT_EQ(Utility::GetCharaFileName(9, 12), "Textures/chara/ch1_10_012");
  EXPECT_EQ(Utility::GetGuestTilt(4, PopLevel::LV3).path, Utility::GetCharaFileName(4, 3));
  EXPECT_EQ(Utility::GetBallonBackground(BalloonType::IMPORTANT).path,
            "Textures/balloon/balloon06");
  EXPECT_EQ(Utility::GetSpoilBallonBackground().path, "Textures/balloon/balloonxx");
  EXPECT_EQ(Utility::GetOdenSprite(3).path, "Textures/oden/od2_01_03");  // no plus one
  EXPECT_EQ(Utility::GetTitleFrame(123).path, "Textures/balloon/textindex123");
  EXPECT_TRUE(Utility::GetCharaSprite(9, 12).empty());  // no such asset: an empty picture
  EXPECT_EQ(GameDef::GetExitEvent(12, 5), 1205);
}

TEST_F(UtilityTest, ElapsedSecondsAreWholeAndSigned) {
  const std::int64_t now = Utility::GetCurrentDateTime();
  EXPECT_EQ(now, engine::LocalDateTime::Parse("2027-01-01T20:00:00")->ToTicks());
  // A tick is 100 ns, so 10'000'000 make a second. 9'999'999 ticks fall one short of it and count
  // as 0; 25'000'000 ticks ahead are -2.5 s and come out as -2.
  EXPECT_EQ(Utility::GetDiffCurrentDateTime(now - 9'999'999), 0.0f);
  EXPECT_EQ(Utility::GetDiffCurrentDateTime(now - 10800LL * 10'000'000), 10800.0f);
  EXPECT_EQ(Utility::GetDiffCurrentDateTime(now + 25'000'000), -2.0f);  // toward zero
  wall->AdvanceSeconds(5.9);
  EXPECT_EQ(Utility::GetDiffCurrentDateTime(now), 5.0f);
}

TEST_F(UtilityTest, BackKeyGoesToTheFirstCallerOfTheFrame) {
  // The press is made before the frame that reports it. The first question in that frame uses it
  // up, and the next frame must not bring it back.
  eng->input().PressBackKey();
  eng->Frame(0.1f);
  EXPECT_TRUE(Utility::IsDownBackKey());
  EXPECT_FALSE(Utility::IsDownBackKey());
  eng->Frame(0.1f);
  EXPECT_FALSE(Utility::IsDownBackKey());
}

TEST(Gcd, SubtractsToTheCommonDivisor) {
  // By subtraction 12 and 18 become 12 and 6, then 6 and 6. With a zero the pair would stay as it
  // is for ever.
  EXPECT_EQ(Utility::gcd(12, 18), 6);
  EXPECT_EQ(Utility::gcd(7, 7), 7);
  EXPECT_EQ(Utility::gcd(9, 4), 1);
  EXPECT_THROW(Utility::gcd(0, 4), std::invalid_argument);  // would never end
}

}  // namespace
