// The debug tools' rewrites of the save state, against the game's own
// master data (the commands name its guests and grumbles).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../data/DataFixture.h"
#include "data/entity/StoredCollections.h"
#include "data/save/PrefsUtility.h"
#include "data/save/SaveKey.h"
#include "debug/DebugButton.h"
#include "debug/DebugDBDAO.h"
#include "debug/DebugUIController.h"
#include "engine/ui/Image.h"
#include "platform/sound/SoundManager.h"

namespace {

using namespace Vesk::Debug;
using Vesk::SaveData::SaveKey;
using Ints = std::vector<std::int32_t>;

// A file that cannot be opened yields an empty string, and parse throws on that, so a wrong asset
// path stops the test at once.
nlohmann::json GameMasterData() {
  std::ifstream in(std::string(YATAI_TEST_ASSET_DIR) + "/data.json");
  return nlohmann::json::parse(std::string{std::istreambuf_iterator<char>(in), {}});
}

class DebugToolsTest : public datatest::DataFixture {
 protected:
  // The master data is swapped before the base SetUp, so that the game comes up with it. The panel
  // is added last, because it needs the running engine.
  void SetUp() override {
    master = GameMasterData();
    DataFixture::SetUp();
    MakeScreen();
  }
  // Has to be called again after Restart() by a test that goes on using the panel. The sound
  // manager is added only if there is none. One frame runs before the lines are cleared and the
  // callback is set, so output from starting up does not count in the checks on `lines`.
  void MakeScreen() {
    if (!system->GetComponent<SoundManager>()) system->AddComponent<SoundManager>();
    ui = eng->activeScene()->CreateRoot("Debug")->AddComponent<DebugUIController>();
    eng->Frame(1.0f / 45);
    lines.clear();
    ui->onLogLine = [this](const std::string& l) { lines.push_back(l); };
  }
  // A started game: the store holds a save, so every guest has (empty) progress.
  void StartedGame() {
    save->FirstLaunch();
    save->Save(false);
    Restart();
    MakeScreen();
  }
  const Vesk::Json::JsonManager& json() { return *Vesk::Json::JsonManager::Instance(); }
  Ints AllFoods() {
    Ints ids;
    for (const auto& [id, f] : json().Foods()) ids.push_back(id);
    return ids;
  }
  // Gives the ids in the order they are held, so comparing with MasterIds checks the order too. A
  // guest without an entry gives an empty list.
  Ints CaughtIds(int guest) {
    Ints ids;
    if (const auto* p = save->Guchies.Find(guest))
      for (const auto& [id, g] : *p) ids.push_back(id);
    return ids;
  }
  // The bound is inclusive: MasterIds(3, 22) still contains grumble 22 if guest 3 has it. An
  // unknown guest throws from at().
  Ints MasterIds(int guest, int upTo = 1000) {
    Ints ids;
    for (const auto& [id, g] : json().Guchies().at(guest))
      if (id <= upTo) ids.push_back(id);
    return ids;
  }
  // Reads the stored records straight from the preferences and so bypasses the save manager.
  Vesk::SaveData::SeatList StoredSeats() {
    return Vesk::SaveData::PrefsUtility::LoadList<Vesk::SaveData::SeatList>(
        SaveKey::PREF_KEY_SEAT_GUEST_SEATS);
  }

  DebugUIController* ui = nullptr;
  std::vector<std::string> lines;
};

TEST_F(DebugToolsTest, ReleaseCharacterCompletesWhomItsLastGrumbleBringsAndSeatsTheTarget) {
  // Guest 6's last grumble (30) brings guest 2 to the stall.
  ASSERT_EQ(json().Guchies().at(6).entries().back().second.pop_character_id, 2);
  StartedGame();
  const Ints before = save->ReleasedFoodIds;
  ui->SetTargetCharaId(6);
  ui->ReleaseCharacterFlag();
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "== 解禁開始 ==", "Flag Updated: " + json().Characters().at(6).name + "が相談直前",
                "== 解禁終了 =="}));
  Restart();  // what was saved
  // Builds the expected list from the foods released at the start plus all foods two times over.
  // The command appends without looking for ids already present, and the list keeps the repeats.
  Ints twice = before;
  for (int round = 0; round < 2; ++round)
    for (int id : AllFoods()) twice.push_back(id);
  EXPECT_EQ(save->ReleasedFoodIds, twice) << "foods released twice, once per call";

  EXPECT_TRUE(save->Guests.at(2).isCompleted);
  EXPECT_EQ(save->Guests.at(2).catchedCount, 300);
  EXPECT_EQ(CaughtIds(2), MasterIds(2));
  EXPECT_FALSE(save->Guests.at(6).isCompleted);
  // Guest 6 stops right before its last grumble, so 30 is taken off the expected ids. The same
  // grumble then waits as a balloon.
  Ints all6 = MasterIds(6);
  all6.pop_back();
  EXPECT_EQ(CaughtIds(6), all6) << "everything but the last grumble";
  const auto& rec = save->Guchies.at(6).at(all6.front());
  EXPECT_EQ(rec.catchedCount, 1);
  EXPECT_FALSE(rec.isRead);
  // The two flags are opposites: a grumble with a diary entry counts as unread there, and one
  // without counts as read.
  EXPECT_EQ(rec.isReadOnDiary, !json().Guchies().at(6).at(all6.front()).diary_flag);

  // The fields are guest, grumble, total time, price and position, so this is grumble 30 of guest
  // 6 at price 10. The guest sits in the middle seat, and the pot holds its favorite foods.
  EXPECT_EQ(save->GetSaveBalloons(), (Vesk::SaveData::BalloonList{{6, 30, 0, 10, 0, 0}}));
  EXPECT_EQ(save->SeatGuestIds, (Ints{-1, 6, -1}));
  const auto seats = StoredSeats();
  ASSERT_EQ(seats.size(), 3u);
  EXPECT_FALSE(seats[0]);
  ASSERT_TRUE(seats[1]);
  EXPECT_EQ(seats[1]->Id, 6);
  EXPECT_EQ(save->ServedFoodIds, json().Characters().at(6).favorite_food_ids);
  EXPECT_EQ(save->ServedFoodsAvailableTime, 10800.0f);
}

TEST_F(DebugToolsTest, TheDependencySwitchCompletesTheEndingsGuestsOnAStartedGame) {
  StartedGame();  // guest 5 already has (empty) progress
  ui->SetTargetCharaId(3);
  ui->SetDependencySwitch(true);
  ui->ReleaseCharacterFlag();
  // One line more than the three of a release without the switch. Errors arrive as lines too, so
  // each is checked for the prefix.
  EXPECT_EQ(lines.size(), 4u);
  for (const auto& l : lines) EXPECT_FALSE(l.starts_with("error")) << l;
  Restart();
  EXPECT_TRUE(save->Guests.at(5).isCompleted);
  EXPECT_EQ(CaughtIds(5), MasterIds(5));
  EXPECT_FALSE(save->Guests.at(3).isCompleted);
}

TEST_F(DebugToolsTest, EachRowSeatsItsGuestPartWayThroughItsGrumbles) {
  using Rows = std::vector<DebugUIController::Row>;
  // Each row gives a guest, how far its grumbles are caught, the one left as a balloon, and the
  // seat. With guest 7 in seat 0 and guest 8 in seat 2, the first table leaves the middle seat
  // free.
  const Rows two = {{7, 25, 26, 0}, {8, 33, 34, 2}};
  const Rows three = {{7, 25, 26, 0}, {6, 25, 26, 1}, {8, 33, 34, 2}};
  const Rows endings = {{0, 33, 34, 0}, {1, 28, 29, 1}, {4, 28, 29, 2}};
  const struct {
    std::function<void(DebugUIController&)> command;
    const Rows& rows;
  } cases[] = {
      {[](DebugUIController& u) { u.TwoExitEventDebugButton(); }, two},
      {[](DebugUIController& u) { u.ThreeExitEventDebugButton(); }, three},
      {[](DebugUIController& u) { u.ThreeEndingDebugButton(); }, endings},
  };
  for (const auto& c : cases) {
    // Guest 7 is in both of the first two tables, so the game is started anew for each command and
    // does not go on from the progress the last one left.
    StartedGame();
    c.command(*ui);
    Restart();
    Vesk::SaveData::BalloonList balloons;
    // Seats that no row names have to stay at -1. The balloons are expected in row order.
    Ints seated = {-1, -1, -1};
    const auto seats = StoredSeats();
    for (const auto& r : c.rows) {
      SCOPED_TRACE(r.id);
      EXPECT_EQ(save->Guests.at(r.id).catchedCount, 150);
      EXPECT_FALSE(save->Guests.at(r.id).isCompleted);
      EXPECT_EQ(CaughtIds(r.id), MasterIds(r.id, r.target));
      balloons.push_back({r.id, r.pop, 0, 10, 0, 0});
      seated[static_cast<size_t>(r.seat)] = r.id;
      ASSERT_TRUE(seats.at(static_cast<size_t>(r.seat)));
      EXPECT_EQ(seats[static_cast<size_t>(r.seat)]->Id, r.id);
    }
    EXPECT_EQ(save->GetSaveBalloons(), balloons);
    EXPECT_EQ(save->SeatGuestIds, seated);
    EXPECT_EQ(save->Money, 300000);
    // The pot is filled for the guest of the last row, which is guest 8 for the first two commands
    // and guest 4 for the third.
    EXPECT_EQ(save->ServedFoodIds, json().Characters().at(c.rows.back().id).favorite_food_ids);
  }
}

TEST_F(DebugToolsTest, DexLeavesGuestThreeBeforeItsPartingWordsWithoutASeat) {
  ui->DexDebugButton();
  Restart();
  // Guest 3 has its grumbles up to and including 22. Unlike the commands with rows, this one
  // leaves no balloon behind.
  EXPECT_EQ(CaughtIds(3), MasterIds(3, 22));
  EXPECT_EQ(save->Guests.at(3).catchedCount, 150);
  EXPECT_TRUE(save->GetSaveBalloons().empty());
  EXPECT_EQ(save->Money, 300000);
}

TEST_F(DebugToolsTest, ReleaseAllAndReleaseBeforeEnding) {
  ui->ReleaseAllFlags();
  Restart();
  for (const auto& [id, c] : json().Characters()) EXPECT_TRUE(save->Guests.at(id).isCompleted);
  EXPECT_TRUE(save->IsGameClear);
  // Each food appears once, although some were released from the start. Releasing a single
  // character appends to the list instead.
  EXPECT_EQ(save->ReleasedFoodIds, AllFoods());

  // The panel from before the restart is not used again. This makes a new one and empties `lines`,
  // so front() and back() belong to the second command.
  MakeScreen();
  ui->ReleaseAllFlagsBeforeEnding();
  EXPECT_EQ(lines.front(), "== 全体エンディング直前まで解禁開始 ==");
  EXPECT_EQ(lines.back(), "== 全体エンディング直前まで解禁終了 ==");
  Restart();
  // The guest left unfinished is the first in the order of the master data, not a fixed id.
  const int first = json().Characters().entries().front().first;
  EXPECT_FALSE(save->Guests.at(first).isCompleted);
  EXPECT_EQ(save->SeatGuestIds, (Ints{-1, first, -1}));
  EXPECT_EQ(save->Guests.size(), json().Characters().size());
}

TEST_F(DebugToolsTest, ASecondRecordStopsTheRewriteAndThePanelSaysWhy) {
  // The first call creates the records of guest 7. After that both ways of adding them again
  // throw, and since the DAO is called directly here, the exception reaches the test.
  DebugDBDAO::SetUnlimitedGuchiDebug(7, 25);
  EXPECT_THROW(DebugDBDAO::SetUnlimitedGuchiDebug(7, 25), DebugDataError);
  EXPECT_THROW(DebugDBDAO::SetCharacterFlag(7), DebugDataError);
  // A marker held only in memory. If the failed command saved all the same, 5 would come back
  // after the restart.
  save->Money = 5;
  ui->SetTargetCharaId(99);
  ui->ReleaseCharacterFlag();
  // Through the panel the same kind of failure becomes a log line instead of an exception, and the
  // closing line still follows it.
  EXPECT_EQ(lines.at(1), "error: there is no character 99");
  EXPECT_EQ(lines.back(), "== 解禁終了 ==");
  Restart();
  EXPECT_NE(save->Money, 5) << "nothing was saved";
}

TEST_F(DebugToolsTest, TheLogPanelShowsTheNewestLineOnTop) {
  ui->UpdateLogText("a");
  ui->UpdateLogText("b");
  // Each line is put in front of the older text and ends with its own line break.
  EXPECT_EQ(ui->logText(), "b\na\n");
}

TEST_F(DebugToolsTest, RemoveAllDeletesTheStoreAndQuits) {
  StartedGame();
  ui->RemoveAllUserData();
  // The command only requests the quit, so the engine can still be asked about it. The restart
  // then finds no earlier save.
  EXPECT_TRUE(eng->quitRequested());
  Restart();
  EXPECT_FALSE(save->IsSaveInited) << "the next start is a new game";
}

TEST_F(DebugToolsTest, TheTimeScaleButtonTwiceReturnsToOneAndTheOffPicture) {
  engine::Object* o = eng->activeScene()->CreateRoot("DebugButton");
  auto* image = o->AddComponent<engine::ui::Image>();
  auto* b = o->AddComponent<DebugButton>();
  // The two paths serve only to tell the pictures apart. They and the image are set by hand,
  // because the button is built in code here.
  b->_onImage.path = "on";
  b->_offImage.path = "off";
  b->image = image;
  b->Touched();
  // The first touch sets the scale to 30, and the second has to return it to exactly 1 and not
  // multiply it again.
  EXPECT_EQ(eng->time().timeScale, 30.0f);
  EXPECT_EQ(image->sprite.path, "on");
  b->Touched();
  EXPECT_EQ(eng->time().timeScale, 1.0f);
  EXPECT_EQ(image->sprite.path, "off");
}

}  // namespace
