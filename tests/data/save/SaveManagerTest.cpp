#include <gtest/gtest.h>

#include <filesystem>

#include "../DataFixture.h"
#include "data/Utility.h"
#include "data/save/PrefsUtility.h"
#include "data/save/SaveKey.h"
#include "data/save/SceneRecords.h"
#include "engine/Log.h"

using namespace Vesk::SaveData;
using K = SaveKey;

namespace {

class SaveTest : public datatest::DataFixture {
 protected:
  engine::PreferenceStore& prefs() { return eng->prefs(); }
};

TEST_F(SaveTest, EmptyStoreStartsANewGame) {
  EXPECT_FALSE(save->IsSaveInited);
  EXPECT_EQ(save->SeatGuestIds, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(save->ReleasedFoodIds, (std::vector<int>{2, 1}));  // release <= 0, in file order
  EXPECT_TRUE(save->IsReview);
  EXPECT_EQ(save->ReviewCount, 0);
  EXPECT_EQ(save->Money, 0);
  EXPECT_EQ(save->Time, 0);
  EXPECT_TRUE(save->Guchies.empty());
  EXPECT_FALSE(save->SystemMenu.isBgmDisabled);
}

TEST_F(SaveTest, FirstLaunchThenSaveRestoresOnTheNextStart) {
  save->FirstLaunch();
  save->Money = 1234;
  save->ServedFoodsAvailableTime -= 600;
  save->Guests[3] = {.catchedCount = 51, .isRead = true};
  save->Guchies[3][1] = {.catchedCount = 2, .isRead = false, .isReadOnDiary = true};
  save->SystemMenu.isSeDisabled = true;
  const std::int64_t savedAt = Vesk::Utility::GetCurrentDateTime();
  save->Save(false);
  wall->AdvanceSeconds(30);
  Restart();
  EXPECT_TRUE(save->IsSaveInited);
  EXPECT_EQ(save->ServedFoodIds, (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(save->ServedFoodsAvailableTime, 10200);
  EXPECT_EQ(save->Money, 1234);
  EXPECT_EQ(save->Guests.at(3).catchedCount, 51);
  EXPECT_EQ(save->Guests.at(3).GetRegularLevel(), Vesk::Json::Entity::PopLevel::LV2);
  EXPECT_EQ(save->Guchies.at(3).at(1).catchedCount, 2);
  EXPECT_TRUE(save->Guchies.ContainsKey(7));  // every character gets an entry, maybe empty
  EXPECT_TRUE(save->Guchies.at(7).empty());
  EXPECT_TRUE(save->SystemMenu.isSeDisabled);
  EXPECT_EQ(save->Time, savedAt);
}

TEST_F(SaveTest, WritesEveryKeyOfTheStoredState) {
  save->Guchies[3] = {};
  save->Save(false);
  std::set<std::string> keys;
  for (const auto& e : prefs().Entries()) keys.insert(e.key);
  const std::set<std::string> expected = {K::PREF_KEY_SAVE_VERSION,
                                          K::PREF_KEY_IS_SAVE_INITED,
                                          K::PREF_KEY_RELEASE_FOOD_IDS,
                                          "PREF_KEY_RELEASE_GUCHI_3",
                                          K::PREF_KEY_RELEASE_GUEST,
                                          K::PREF_KEY_IS_BGM,
                                          K::PREF_KEY_IS_SE,
                                          K::PREF_KEY_IS_NOTIFICATION,
                                          K::PREF_KEY_MONEY,
                                          K::PREF_KEY_SEAT_GUEST_IDS,
                                          K::PREF_KEY_SERVED_FOOD_IDS,
                                          K::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME,
                                          K::PREF_KEY_GUEST_APPER_COUNTUP,
                                          K::PREF_KEY_GAME_TIME,
                                          K::PREF_KEY_IS_GAME_CLEAR,
                                          K::PREF_KEY_IS_REVEW,
                                          K::PREF_KEY_REVIEW_COUNT};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(prefs().GetString(K::PREF_KEY_IS_REVEW), "True");
  EXPECT_EQ(prefs().GetInt(K::PREF_KEY_SAVE_VERSION), 1);
}

TEST_F(SaveTest, AMissingGrumbleKeyLoadsEmptyAndIsWrittenNextTime) {
  save->Save(false);
  Restart();
  EXPECT_FALSE(prefs().HasKey("PREF_KEY_RELEASE_GUCHI_7"));
  EXPECT_TRUE(save->Guchies.at(7).empty());
  save->Save(false);
  EXPECT_TRUE(prefs().HasKey("PREF_KEY_RELEASE_GUCHI_7"));
}

class FakeSeat : public engine::Component, public SeatRecordSource {
 public:
  std::optional<Entity::GuestSeta> seta;
  const Entity::GuestSeta* SaveSeta() const override { return seta ? &*seta : nullptr; }
};
class FakeBalloon : public engine::Component, public BalloonRecordSource {
 public:
  Entity::Balloon record;
  Entity::Balloon GetSaveData() const override { return record; }
};

TEST_F(SaveTest, SaveWithTheSceneCollectsSeatsAndBalloonsInOrder) {
  auto* scene = eng->activeScene();
  scene->CreateRoot("GameManager");
  const char* names[] = {"GuestSeatLeft", "GuestSeatCenter", "GuestSeatRight"};
  for (int i = 0; i < 3; ++i) {
    auto* seat = scene->CreateRoot(names[i])->AddComponent<FakeSeat>();
    if (i != 1) seat->seta = Entity::GuestSeta{.Id = 10 + i};
  }
  auto* layer = scene->CreateRoot("BalloonLayer");
  for (int i = 0; i < 2; ++i)
    layer->CreateChild("b")->AddComponent<FakeBalloon>()->record = {
        .guestId = 3, .guchiId = i + 1, .price = 60};

  save->IsSceneRestored = true;
  save->Save(true);
  const SeatList seats = save->GetSaveSeatGuests();
  ASSERT_EQ(seats.size(), 3u);
  EXPECT_EQ(seats[0]->Id, 10);
  EXPECT_FALSE(seats[1]);
  EXPECT_EQ(seats[2]->Id, 12);
  const BalloonList balloons = save->GetSaveBalloons();
  ASSERT_EQ(balloons.size(), 2u);
  EXPECT_EQ(balloons[1].guchiId, 2);

  // Save(false), as after a debug command, leaves what was written there.
  save->DebugSaveGuestSeat(5, 2);
  save->DeleteBalloons();
  save->Save(false);
  EXPECT_EQ(save->GetSaveSeatGuests()[2]->Id, 5);
  EXPECT_EQ(save->GetSaveSeatGuests()[0]->Id, 10);
  EXPECT_EQ(save->SeatGuestIds[2], 5);
  EXPECT_FALSE(prefs().HasKey(K::PREF_KEY_BALLOONS));

  // Pausing with the main scene saves (and so does the game loop: both complete).
  save->Money = 77;
  eng->SetPaused(true);
  save->Save(true);
  EXPECT_FALSE(save->isSaving());
  Restart();
  EXPECT_EQ(save->Money, 77);
}

TEST_F(SaveTest, AutoSaveCountsFrameTime) {
  engine::LogCapture log;
  eng->activeScene()->CreateRoot("BalloonLayer");
  for (int i = 0; i < 179; ++i) save->AutoSave(1.0f);
  EXPECT_FALSE(prefs().HasKey(K::PREF_KEY_SAVE_VERSION));
  save->AutoSave(1.0f);
  EXPECT_TRUE(prefs().HasKey(K::PREF_KEY_SAVE_VERSION));
  EXPECT_EQ(save->autoSaveTime(), 0.0f);
  EXPECT_TRUE(log.Contains("自動セーブを開始"));
  EXPECT_TRUE(log.Contains("セーブした"));
}

TEST_F(SaveTest, ServedFoodsPriceCountsRepeats) {
  save->ServedFoodIds = {1, 1, 2};
  EXPECT_EQ(save->ServedFoodsPrice(), 10 + 10 + 20);
  save->ServedFoodIds = {};
  EXPECT_EQ(save->ServedFoodsPrice(), 0);
}

TEST_F(SaveTest, LoadReturnFromPauseReadsTheLastStamp) {
  save->Save(false);
  const std::int64_t stamp = std::stoll(prefs().GetString(K::PREF_KEY_GAME_TIME));
  save->Time = 0;
  save->LoadReturnFromPause();
  EXPECT_EQ(save->Time, stamp);
}

TEST_F(SaveTest, UnreadableValuesLoadAsAbsentAndTheStoreIsKept) {
  save->Money = 500;
  save->Guests[3] = {.catchedCount = 9};
  save->Save(false);
  prefs().SetString(K::PREF_KEY_RELEASE_GUEST, "AAEAAAD/////AQAAAAAAAAA=");  // a truncated message
  prefs().SetString(K::PREF_KEY_IS_GAME_CLEAR, "yes");
  prefs().SetString(K::PREF_KEY_IS_SAVE_INITED, "  tRuE ");
  prefs().Save();
  engine::LogCapture log;
  Restart();
  EXPECT_TRUE(save->Guests.empty());
  EXPECT_FALSE(save->IsGameClear);
  EXPECT_TRUE(save->IsSaveInited);  // case and white space are fine
  EXPECT_EQ(save->Money, 500);
  EXPECT_TRUE(log.Contains("PREF_KEY_RELEASE_GUEST"));
  EXPECT_TRUE(log.Contains("PREF_KEY_IS_GAME_CLEAR"));
  int copies = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().filename().string().find(".unreadable-") != std::string::npos) ++copies;
  EXPECT_GE(copies, 1);
}

TEST_F(SaveTest, StoredDictionaryWithTrailingZerosLoads) {
  GuestDict dict = {{3, {.catchedCount = 4}}};
  auto bytes = StoredCollections::Encode(dict);
  bytes.resize(bytes.size() + 64, 0);
  prefs().SetInt(K::PREF_KEY_SAVE_VERSION, 1);
  prefs().SetString(K::PREF_KEY_RELEASE_GUEST, nrbf::EncodeBase64(bytes));
  prefs().Save();
  Restart();
  EXPECT_EQ(save->Guests.at(3).catchedCount, 4);
}

}  // namespace
