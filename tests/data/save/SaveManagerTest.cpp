/*
 * Runs the save manager against a real preference store. Most tests set fields on `save` or write
 * raw values through prefs(), then call Restart(), so that what they assert comes from a fresh
 * load and not from memory. Raw writes are followed by prefs().Save() before the restart, and a
 * LogCapture is opened before the step whose messages are checked. Damaged stores are judged from
 * several sides: what the load keeps, what it logs, what CheckStore lists and whether a copy of
 * the old file was set aside.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "../DataFixture.h"
#include "data/Utility.h"
#include "data/master/MasterData.h"
#include "data/save/PrefsUtility.h"
#include "data/save/SaveKey.h"
#include "data/save/SceneRecords.h"
#include "data/save/StoreExport.h"
#include "engine/Log.h"

using namespace Vesk::SaveData;
using K = SaveKey;

namespace {

class SaveTest : public datatest::DataFixture {
 protected:
  // Goes through eng at each call instead of holding a reference, so a call made after Restart()
  // reaches the store of the engine the fixture then holds.
  engine::PreferenceStore& prefs() { return eng->prefs(); }
};

TEST_F(SaveTest, EmptyStoreStartsANewGame) {
  EXPECT_FALSE(save->IsSaveInited);
  // -1 marks a free seat. The list has three entries even when nobody is seated.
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
  // FirstLaunch sets the time to 10800, so 10800 - 600 gives the 10200 expected after the restart.
  // A changed value proves that the load does not simply put the default back.
  save->ServedFoodsAvailableTime -= 600;
  // Only the count is stored here. The regular level is worked out from it on demand, and 51 has
  // to come out as LV2 below.
  save->Guests[3] = {.catchedCount = 51, .isRead = true};
  save->Guchies[3][1] = {.catchedCount = 2, .isRead = false, .isReadOnDiary = true};
  save->SystemMenu.isSeDisabled = true;
  // Taken before the save, while the test clock stands still. The clock then moves 30 seconds
  // before the restart, so Time can equal savedAt only if it was read from the store and not from
  // the clock at start.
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
  // An empty entry is enough to get a key written. No other guest has an entry here, so the
  // expected set names a grumble key for guest 3 alone.
  save->Guchies[3] = {};
  save->Save(false);
  // Comparing whole sets catches a key too many as well as one too few. The seat records and the
  // balloons are absent from the expected set because Save(false) does not write them. A new
  // stored field has to be added to this list.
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
  // Booleans are kept as the text "True", while the version is an integer. The typed getters used
  // here fix that choice of storage.
  EXPECT_EQ(prefs().GetString(K::PREF_KEY_IS_REVEW), "True");
  EXPECT_EQ(prefs().GetInt(K::PREF_KEY_SAVE_VERSION), 1);
}

TEST_F(SaveTest, AMissingGrumbleKeyLoadsEmptyAndIsWrittenNextTime) {
  save->Save(false);
  Restart();
  // The load fills in an empty entry for guest 7 in memory only. The store itself gains the key
  // with the next Save, as the last lines check.
  EXPECT_FALSE(prefs().HasKey("PREF_KEY_RELEASE_GUCHI_7"));
  EXPECT_TRUE(save->Guchies.at(7).empty());
  save->Save(false);
  EXPECT_TRUE(prefs().HasKey("PREF_KEY_RELEASE_GUCHI_7"));
}

// The scene's owner as the save sees it: what it hands over is what is stored.
class FakeScene : public SceneRecords {
 public:
  SeatList seats;
  BalloonList balloons;
  // Works on a copy, as the method is const. The resize makes the answer exactly seatCount long:
  // missing seats are filled with nullopt, and surplus ones are cut off.
  SeatList SaveSeatRecords(std::size_t seatCount) const override {
    SeatList out = seats;
    out.resize(seatCount);
    return out;
  }
  BalloonList SaveBalloonRecords() const override { return balloons; }
};

TEST_F(SaveTest, SaveWithTheSceneCollectsSeatsAndBalloonsInOrder) {
  eng->activeScene()->CreateRoot("GameManager");
  FakeScene scene;
  // The empty middle seat shows that a record stays at its seat's index. If gaps were closed up,
  // guest 12 would be read back from seat 1.
  scene.seats = {Entity::GuestSeta{.Id = 10}, std::nullopt, Entity::GuestSeta{.Id = 12}};
  for (int i = 0; i < 2; ++i)
    scene.balloons.push_back({.guestId = 3, .guchiId = i + 1, .price = 60});
  // The save gets a pointer to a local object, so the test withdraws it with ReleaseSceneRecords
  // before the restart at the end.
  save->SetSceneRecords(&scene);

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
  // The scene is still registered and still holds two balloons. If Save(false) asked it, the
  // deleted key would come back and the HasKey check below would fail.
  save->DeleteBalloons();
  save->Save(false);
  // Seat 2 now holds guest 5 while seat 0 keeps guest 10: the debug call replaces one seat and
  // leaves the others. SeatGuestIds has to follow the record, since the two are stored under
  // separate keys.
  EXPECT_EQ(save->GetSaveSeatGuests()[2]->Id, 5);
  EXPECT_EQ(save->GetSaveSeatGuests()[0]->Id, 10);
  EXPECT_EQ(save->SeatGuestIds[2], 5);
  EXPECT_FALSE(prefs().HasKey(K::PREF_KEY_BALLOONS));

  // Pausing with the main scene saves (and so does the game loop: both complete).
  save->Money = 77;
  eng->SetPaused(true);
  save->Save(true);
  // The flag has to be down again once Save returns, even with a pause just before it.
  EXPECT_FALSE(save->isSaving());

  // Without a scene owner the stored records are left as they were.
  save->ReleaseSceneRecords(&scene);
  // The scene object still has guest 10 in seat 0. Reading guest 5 after Save(true) therefore
  // shows that a released scene is no longer asked.
  save->DebugSaveGuestSeat(5, 0);
  save->Save(true);
  EXPECT_EQ(save->GetSaveSeatGuests()[0]->Id, 5);
  Restart();
  EXPECT_EQ(save->Money, 77);
}

TEST_F(SaveTest, AutoSaveCountsFrameTime) {
  engine::LogCapture log;
  eng->activeScene()->CreateRoot("BalloonLayer");
  // AutoSave adds up the frame times it is given. 179 steps of 1.0 stay just under the limit, and
  // the next one reaches 180 and saves. Whole numbers this small are exact in a float, so no
  // rounding can shift the step at which it happens.
  for (int i = 0; i < 179; ++i) save->AutoSave(1.0f);
  EXPECT_FALSE(prefs().HasKey(K::PREF_KEY_SAVE_VERSION));
  save->AutoSave(1.0f);
  EXPECT_TRUE(prefs().HasKey(K::PREF_KEY_SAVE_VERSION));
  // The counter starts again from zero after a save. Otherwise the next frame would save once
  // more.
  EXPECT_EQ(save->autoSaveTime(), 0.0f);
  EXPECT_TRUE(log.Contains("自動セーブを開始"));
  EXPECT_TRUE(log.Contains("セーブした"));
}

TEST_F(SaveTest, ServedFoodsPriceCountsRepeats) {
  save->ServedFoodIds = {1, 1, 2};
  // Food 1 costs 10 and food 2 costs 20. The list is summed entry by entry, so food 1 served twice
  // counts twice and the total is 40. An empty pot costs 0.
  EXPECT_EQ(save->ServedFoodsPrice(), 10 + 10 + 20);
  save->ServedFoodIds = {};
  EXPECT_EQ(save->ServedFoodsPrice(), 0);
}

TEST_F(SaveTest, LoadReturnFromPauseReadsTheLastStamp) {
  save->Save(false);
  // The stamp is a 64-bit number kept as decimal text, hence stoll. Time is zeroed next so that
  // the value found afterwards can only have come from the store.
  const std::int64_t stamp = std::stoll(prefs().GetString(K::PREF_KEY_GAME_TIME));
  save->Time = 0;
  save->LoadReturnFromPause();
  EXPECT_EQ(save->Time, stamp);
}

TEST_F(SaveTest, UnreadableValuesLoadAsAbsentAndTheStoreIsKept) {
  save->Money = 500;
  save->Guests[3] = {.catchedCount = 9};
  save->Save(false);
  // The three values are written over a good save, so Money and the other keys stay sound. This
  // lets the test show that one unreadable key costs only its own value.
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

// Each scalar key has one type and range; anything else is unreadable like a
// broken collection: reported, the store kept, and never silently 0.
TEST_F(SaveTest, AValueOfTheWrongTypeOrRangeIsUnreadableNotZero) {
  // The alternative held by the variant decides the type that is stored. 5000.0f is a whole number
  // and still wrong for the money key, because the stored type is checked and not just the number.
  // The seat list has the right type but two entries where three are needed.
  struct Case {
    const char* key;
    engine::PreferenceStore::Value value;
  };
  const std::vector<Case> cases = {
      {K::PREF_KEY_MONEY, std::string("5000")},
      {K::PREF_KEY_MONEY, 5000.0f},
      {K::PREF_KEY_REVIEW_COUNT, std::string("3")},
      {K::PREF_KEY_SERVED_FOODS_AVAILABLE_TIME, 100},
      {K::PREF_KEY_IS_GAME_CLEAR, 1},
      {K::PREF_KEY_GAME_TIME, std::string("-9223372036854775808")},
      {K::PREF_KEY_GAME_TIME, std::string("3155378976000000000")},  // past year 9999
      {K::PREF_KEY_SEAT_GUEST_IDS, StoredCollections::Serialize(IntList{-1, -1})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Each round first saves good values over whatever the round before had broken. Without this
    // the bad keys would pile up, and CheckStore would find more than the single one expected.
    save->Money = 900;
    save->Save(false);
    // Picks the setter that matches the alternative held, so the value reaches the store with the
    // type named in the case and is not converted on the way.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, int>)
            prefs().SetInt(c.key, v);
          else if constexpr (std::is_same_v<V, float>)
            prefs().SetFloat(c.key, v);
          else
            prefs().SetString(c.key, v);
        },
        c.value);
    prefs().Save();
    // CheckStore is asked before the restart, as it reads the store directly and needs no load. It
    // has to name the broken key and no other.
    const auto bad = CheckStore(prefs());
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].key, c.key);
    engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains(std::string("save key ") + c.key)) << c.key;
    EXPECT_FALSE(prefs().keptCopies().empty());
    // This holds for the case with two stored seats as well: the load falls back to a full list of
    // three and does not take the short one.
    EXPECT_EQ(save->SeatGuestIds.size(), 3u);
    // Money was saved as 900 in this round. It is left out only where its own key is the broken
    // one.
    if (std::string(c.key) != K::PREF_KEY_MONEY) {
      EXPECT_EQ(save->Money, 900);
    }
    if (std::string(c.key) == K::PREF_KEY_GAME_TIME) {
      EXPECT_EQ(save->Time, 0);
    }
  }
}

// Rows no reader can take (written by something else) are reported by the
// game, the check and the export, and the game keeps the file.
TEST_F(SaveTest, RowsThatHoldNoValueAreReportedEverywhere) {
  save->Save(false);
  // The store is closed before a second connection writes to its file, and that connection is
  // closed before Start() loads the result.
  Stop();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / engine::PreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
  // The first two keys have a zero byte after the A and differ only behind it, so code reading
  // them as C strings would take both for "A". The third row is marked as a string, but its value
  // is a blob.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES (CAST(X'410042' AS TEXT), 2, 'x'),"
                         " (CAST(X'410043' AS TEXT), 2, 'y'), ('PREF_KEY_MONEY_TEXT', 2, X'FF')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("save key A\\x00B"));
  EXPECT_TRUE(log.Contains("save key A\\x00C"));
  EXPECT_FALSE(prefs().keptCopies().empty());
  // One report for each row inserted. Both keys with the zero byte have to be counted apart.
  EXPECT_EQ(CheckStore(prefs()).size(), 3u);
  const auto doc = ExportStore(prefs());
  EXPECT_EQ(doc["keys"]["A\\x00B"]["type"], "unreadable");
  EXPECT_EQ(doc["keys"]["PREF_KEY_MONEY_TEXT"]["error"], "a string value stored as a blob");
  // dump() throws on text that is not valid UTF-8, so the raw byte FF must not get into the
  // exported document.
  EXPECT_NO_THROW(doc.dump());
}

TEST_F(SaveTest, APotPriceBeyond32BitsStopsAtTheLargest) {
  // The changed master data takes effect with the restart. Two servings add up to 4294967294,
  // beyond a 32-bit int, so the sum has to stop at 2147483647 and not wrap to a negative price.
  master["food"][1]["sell_price"] = INT32_MAX;  // food 1
  Restart();
  save->ServedFoodIds = {1, 1};
  EXPECT_EQ(save->ServedFoodsPrice(), INT32_MAX);
}

TEST_F(SaveTest, StoredDictionaryWithTrailingZerosLoads) {
  GuestDict dict = {{3, {.catchedCount = 4}}};
  auto bytes = StoredCollections::Encode(dict);
  // The zeros are added to the bytes before the base64 step, so the text stays valid and only the
  // decoder meets them. It has to stop at the end of the message and ignore the rest.
  bytes.resize(bytes.size() + 64, 0);
  // Save is not called in this test, so the version key is written by hand.
  prefs().SetInt(K::PREF_KEY_SAVE_VERSION, 1);
  prefs().SetString(K::PREF_KEY_RELEASE_GUEST, nrbf::EncodeBase64(bytes));
  prefs().Save();
  Restart();
  EXPECT_EQ(save->Guests.at(3).catchedCount, 4);
}

}  // namespace

namespace {

// Records that name what the master data lacks, or more balloons than the
// counter holds: the load drops just those (logged, the store kept aside),
// the check lists each with its entry, and what is sound stays.
TEST_F(SaveTest, RecordsTheGameCannotUseAreDroppedOnLoadAndListedByTheCheck) {
  using Entity::Balloon;
  using Entity::GuestSeta;
  save->IsSaveInited = true;
  save->Save(false);
  GuestSeta three;  // guest 3, waiting for the parting words after grumble 5
  three.Id = 3;
  three.ExitEventGuchiId = 5;
  GuestSeta seven;
  seven.Id = 7;
  seven.ExitEventGuchiId = 1;  // guest 7 has no parting words after grumble 1
  GuestSeta stranger;
  stranger.Id = 42;
  const Balloon good{.guestId = 3, .guchiId = 1, .price = 10};
  // Entry 0 is sound and entries 1 to 3 each fail for a different reason. The reasons expected
  // below name entries by these positions, counted from 0.
  BalloonList balloons = {good,
                          {.guestId = 3, .guchiId = 77},  // no such grumble
                          {.guestId = 9, .guchiId = 1},   // no such guest
                          {.guestId = 7, .guchiId = 1}};  // guest 7 is not seated
  // The list grows to 64 entries, 61 of them sound. Dropped entries do not use up the limit of 50:
  // entry 0 and entries 4 to 52 fill it, so entry 53 is the first one over.
  balloons.resize(4 + 60, good);  // far more than a fever leaves on the counter
  prefs().SetString(K::PREF_KEY_SEAT_GUEST_SEATS,
                    StoredCollections::Serialize(SeatList{three, stranger, std::nullopt}));
  prefs().SetString(K::PREF_KEY_SEAT_GUEST_IDS, StoredCollections::Serialize(IntList{3, 42, -1}));
  prefs().SetString(K::PREF_KEY_BALLOONS, StoredCollections::Serialize(balloons));
  prefs().SetString(K::PREF_KEY_SERVED_FOOD_IDS, StoredCollections::Serialize(IntList{1, 99, 2}));
  prefs().SetString(K::PREF_KEY_RELEASE_GUEST,
                    StoredCollections::Serialize(GuestDict{{3, {.catchedCount = 4}}, {8, {}}}));
  prefs().SetString("PREF_KEY_RELEASE_GUCHI_3",
                    StoredCollections::Serialize(GuchiDict{{1, {.catchedCount = 2}}, {66, {}}}));
  prefs().Save();
  // Parsed from the same JSON the game uses, so the check and the load judge ids by the same data.
  // The local name hides the fixture's member, hence this->master.
  const auto master = Vesk::Json::MasterData::Parse(this->master.dump(), "fixture.json");

  std::vector<std::string> listed;
  for (const auto& b : CheckStore(prefs(), &master)) listed.push_back(b.key + " " + b.reason);
  const std::vector<std::string> expected = {
      "PREF_KEY_SERVED_FOOD_IDS entry 1: food 99 is not in the master data",
      "PREF_KEY_SEAT_GUEST_IDS entry 1: guest 42 is not in the master data",
      "PREF_KEY_SEAT_GUEST_SEATS entry 1: seated guest 42 is not in the master data",
      "PREF_KEY_BALLOONS entry 1: grumble 77 of guest 3 is not in the master data",
      "PREF_KEY_BALLOONS entry 2: guest 9 is not in the master data",
      "PREF_KEY_BALLOONS entry 3: guest 7 is not seated",
      "PREF_KEY_BALLOONS entry 53: the counter holds at most 50 balloons",
  };
  // Seven reasons from the list plus the two dictionary ones looked up after it. Further lines are
  // allowed, for instance for balloons beyond entry 53.
  ASSERT_GE(listed.size(), expected.size() + 2);
  for (const auto& e : expected)
    EXPECT_NE(std::find(listed.begin(), listed.end(), e), listed.end()) << e;
  EXPECT_NE(std::find(listed.begin(), listed.end(),
                      "PREF_KEY_RELEASE_GUEST key 8: guest 8 is not in the master data"),
            listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(),
                      "PREF_KEY_RELEASE_GUCHI_3 key 66: grumble 66 of guest 3 is not in the "
                      "master data"),
            listed.end());

  engine::LogCapture log;
  Restart();
  EXPECT_TRUE(log.Contains("save key PREF_KEY_BALLOONS entry 1 in "));
  EXPECT_TRUE(log.Contains("grumble 77 of guest 3 is not in the master data); dropped"));
  // Several keys are damaged, yet one load sets aside one copy.
  ASSERT_EQ(prefs().keptCopies().size(), 1u);
  // In the food list the gap closes: 1, 99, 2 becomes 1, 2. In the seat list the position is the
  // seat, so guest 42 is replaced by -1 and the others stay where they are.
  EXPECT_EQ(save->ServedFoodIds, (IntList{1, 2}));
  EXPECT_EQ(save->SeatGuestIds, (IntList{3, -1, -1}));
  EXPECT_EQ(save->Guests.size(), 1u);
  EXPECT_EQ(save->Guchies.at(3).size(), 1u);
  EXPECT_EQ(save->GetSaveBalloons(), BalloonList(50, good));
  const auto seats = save->GetSaveSeatGuests();
  ASSERT_EQ(seats.size(), 3u);
  EXPECT_EQ(seats[0], three);  // grumble 5 of guest 3 opens parting words
  EXPECT_FALSE(seats[1].has_value());
  // The copy holds the store as it was.
  const auto aside = dir / "aside";
  std::filesystem::create_directories(aside);
  // The store opens a directory and looks for its fixed file name there, so the copy is given that
  // name in a directory of its own.
  std::filesystem::copy_file(prefs().keptCopies()[0], aside / engine::PreferenceStore::kFileName);
  {
    const engine::PreferenceStore copy(aside, engine::PreferenceStore::Access::kReadOnly);
    EXPECT_EQ(StoredCollections::Deserialize<BalloonList>(copy.GetString(K::PREF_KEY_BALLOONS)),
              balloons);
  }
  save->Save(false);
  // Nothing bad is left after a plain save, and that includes the seat and balloon records, which
  // Save(false) does not collect from the scene.
  EXPECT_TRUE(CheckStore(prefs(), &master).empty());

  // A visit waiting for parting words its grumble does not have waits for none.
  prefs().SetString(K::PREF_KEY_SEAT_GUEST_SEATS,
                    StoredCollections::Serialize(SeatList{std::nullopt, seven, std::nullopt}));
  prefs().Save();
  Restart();
  ASSERT_EQ(save->GetSaveSeatGuests().size(), 3u);
  // Guest 7 keeps seat 1. Only the field that named the parting words is reset to -1.
  EXPECT_EQ(save->GetSaveSeatGuests()[1]->ExitEventGuchiId, -1);
}

}  // namespace
