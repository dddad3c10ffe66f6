// Parting words and endings: they wait until the stall is not busy, grey the
// other guests, take one touch a page; completion, the advice, the ending
// queue and the last ending.

#include "StallSim.h"
#include "data/save/SaveKey.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ending/UIController.h"
#include "widgets/TextFitter.h"

namespace stalltest {
namespace {

using EventsTest = StallTest;
using Vesk::Scene::Ending::UIController;

// The first grumble of the guest that has parting words.
int PartingGrumble(const Vesk::Json::JsonManager& m, int guestId) {
  for (const auto& [gid, g] : m.Guchies().at(guestId))
    if (m.ExitEvents().ContainsKey(GameDef::GetExitEvent(guestId, gid))) return gid;
  throw std::logic_error("no parting words");
}

// The guest has let out its last grumble and it has been caught, or it is
// the special balloon still in the air: it leaves once its own balloons are gone.
void ReadyToLeave(Vesk::SaveData::Entity::GuestSeta& v, bool specialInTheAir = false) {
  v.Energy = 0;
  v.Pop = 1;
  v.Collection = specialInTheAir ? 0 : 1;
}

// The opacity the label is drawn with (its own times every group above it),
// or -1 when it is not drawn at all.
float DrawnAlpha(sim::Simulator& s, const engine::Object* label) {
  engine::ui::DrawList list;
  list.Build(s.engine());
  for (const auto& item : list.items())
    if (&item.graphic->object() == label) return item.alpha;
  return -1;
}

int EndingOnScreen(sim::Simulator& s) {
  auto* ui = s.engine().FindFirst<UIController>();
  return ui && ui->intent() ? ui->intent()->EndingId : -1;
}

TEST_F(EventsTest, PartingWordsWaitForPopupsAndTakeOneTouchAPage) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(1).Id;
  const int gid = PartingGrumble(master(), id);
  const auto& pages = master().ExitEvents().at(GameDef::GetExitEvent(id, gid));
  MakeBalloon(id, gid);
  ReadyToLeave(seta(1), /*specialInTheAir=*/true);
  GameManager::ShowNewGuestEvent(4);

  sim.RunFor(3);
  EXPECT_EQ(guest(1).status, Guest::Status::ACTIVE) << "waits for the popup";
  EXPECT_FALSE(GameManager::IsExitEvent);
  ASSERT_TRUE(sim.ClosePopup());
  ASSERT_TRUE(RunUntil([&] { return guest(1).status == Guest::Status::EXIT_EVENT; }, 0.2));
  EXPECT_TRUE(GameManager::IsExitEvent);
  sim.RunFor(2.9);
  EXPECT_FALSE(guest(0).IsWaitingEvent) << "the scene starts 3 s later";
  sim.RunFor(0.2);
  EXPECT_TRUE(guest(0).IsWaitingEvent);
  EXPECT_TRUE(guest(2).IsWaitingEvent);
  EXPECT_FALSE(guest(1).IsWaitingEvent);
  EXPECT_EQ(sim.balloonLayer().GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(guest(1).exitEventPageIndex(), 1) << "the first page comes with the scene";
  const std::string picture = guest(1).object().GetComponent<engine::ui::Image>()->sprite.path;
  EXPECT_TRUE(picture.ends_with(fmt::format("_{:02}", pages.nth(0).second.feel_lv))) << picture;
  EXPECT_THROW(sim.Talk(1), sim::SimError)
      << "the window takes touches 0.65 s after the first page";
  sim.RunFor(0.7);

  for (size_t page = 1; page < pages.size(); ++page) {
    EXPECT_EQ(sim.Talk(1), 1);
    EXPECT_EQ(guest(1).exitEventPageIndex(), static_cast<int>(page) + 1);
  }
  EXPECT_EQ(guest(1).status, Guest::Status::EXIT_EVENT) << "the last page is on screen";
  EXPECT_EQ(sim.Talk(1), 1);
  EXPECT_EQ(guest(1).status, Guest::Status::ACTIVE);
  EXPECT_FALSE(GameManager::IsExitEvent);
  EXPECT_FALSE(guest(0).IsWaitingEvent);
  EXPECT_EQ(sim.balloonLayer().GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  EXPECT_EQ(save().Guchies[id].at(gid).catchedCount, 1) << "the special grumble is caught";
  EXPECT_EQ(GameManager::WaitingPopupCount, 1) << "with its new-grumble popup";
  EXPECT_THROW(sim.Talk(1), sim::SimError);

  // Then the bill, once the popup has been seen.
  CloseAllPopups();
  EXPECT_TRUE(RunUntil([&] { return TryPay(1); }, 5));
}

// Each page of parting words is on screen at full opacity in the bubble of
// its speaker, with its text, until the touch after the last; also when the
// scene plays again after a restart in the middle of it.
TEST_F(EventsTest, PartingWordsAreDrawnPageByPage) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(1).Id;
  const int gid = PartingGrumble(master(), id);
  const auto& pages = master().ExitEvents().at(GameDef::GetExitEvent(id, gid));
  ASSERT_GE(pages.size(), 2u);
  MakeBalloon(id, gid);
  ReadyToLeave(seta(1), /*specialInTheAir=*/true);
  engine::Object* window = guest(1).conversation(Guest::Conversation::ExitEvent);
  auto text = [&](const char* bubble) { return window->Find(std::string(bubble) + "/Text"); };

  auto readPages = [&](size_t upTo) {
    for (size_t page = 0; page < upTo; ++page) {
      SCOPED_TRACE(page);
      if (page > 0) {
        ASSERT_EQ(sim.Talk(1), 1);
      }
      sim.RunFor(0.7);
      const auto& p = pages.nth(page).second;
      const bool oyaji = p.talk_type == Vesk::Json::Entity::TalkType::Oyaji;
      engine::Object* speaking = text(oyaji ? "OyajiWindow" : "GuestWindow");
      engine::Object* silent = text(oyaji ? "GuestWindow" : "OyajiWindow");
      EXPECT_EQ(WrittenText(*speaking->GetComponent<engine::ui::Text>()), p.talk);
      EXPECT_FLOAT_EQ(DrawnAlpha(sim, speaking), 1.0f);
      EXPECT_LE(DrawnAlpha(sim, silent), 0.0f);
      // As the dump tells it: the line whole, at full opacity, nothing over it.
      const std::string bubble = oyaji ? "OyajiWindow/Text" : "GuestWindow/Text";
      const auto dump = sim.Dump("");
      int found = 0;
      for (const auto& t : dump["texts"]) {
        const std::string path = t["path"];
        if (path.find("ExitEventWindow[1]/" + bubble) == std::string::npos) continue;
        ++found;
        EXPECT_EQ(t["opacity"], 1.0);
        EXPECT_FALSE(t["cut"].get<bool>());
        EXPECT_TRUE(t["coveredBy"].is_null()) << t["coveredBy"];
      }
      EXPECT_EQ(found, 1);
    }
  };
  ASSERT_TRUE(RunUntil([&] { return guest(1).status == Guest::Status::EXIT_EVENT; }, 1));
  EXPECT_EQ(DrawnAlpha(sim, text("GuestWindow")), -1) << "nothing before the scene";
  sim.RunFor(3.0);
  readPages(2);

  // The app ends in the middle: the scene plays again from its first page.
  sim.Quit();
  sim.Start();
  ASSERT_TRUE(RunUntil([&] { return guest(1).status == Guest::Status::EXIT_EVENT; }, 10));
  window = guest(1).conversation(Guest::Conversation::ExitEvent);
  sim.RunFor(3.0);
  readPages(pages.size());
  EXPECT_EQ(sim.Talk(1), 1);
  EXPECT_EQ(guest(1).status, Guest::Status::ACTIVE);
  EXPECT_EQ(DrawnAlpha(sim, text("GuestWindow")), -1) << "the window is gone after the last page";
}

// Every grumble caught: the guest gives its advice instead of its bill, pays,
// and its ending follows once its prerequisite guests are complete.
TEST_F(EventsTest, CompletedGuestAdvisesAndItsEndingFollows) {
  NewGame();
  SeatThreeRegulars(300);
  const int id = seta(0).Id;
  for (int other : master().Characters().at(id).ending_flag_character_id)
    save().Guests[other].isCompleted = true;
  CatchAllOnce(id);
  ReadyToLeave(seta(0));
  save().Money = 0;
  seta(0).Charge = 250;

  ASSERT_TRUE(RunUntil([&] { return guest(0).status == Guest::Status::EVENT; }, 1));
  EXPECT_TRUE(save().Guests[id].isCompleted);
  ASSERT_TRUE(RunUntil([&] { return guest(0).conversationObjects[0]->activeSelf(); }, 1))
      << "the advice window";
  EXPECT_TRUE(GameManager::IsExitEvent);
  EXPECT_TRUE(guest(1).IsWaitingEvent);
  sim.RunFor(0.55);
  EXPECT_EQ(sim.Pay(std::nullopt), 0) << "no touch while it fades in";
  sim.RunFor(0.15);
  EXPECT_EQ(sim.Pay(0), 1);
  EXPECT_EQ(save().Money, 250);
  sim.RunFor(0.7);
  EXPECT_FALSE(GameManager::IsExitEvent);
  EXPECT_EQ(save().SeatGuestIds[0], -1);
  ASSERT_TRUE(RunUntil([&] { return EndingOnScreen(sim) != -1; }, 0.2));
  EXPECT_EQ(EndingOnScreen(sim), master().Characters().at(id).ending_id);
  EXPECT_TRUE(save().Guests[id].isEventShown);
  EXPECT_EQ(sim.Catch(std::nullopt), 0) << "the ending covers the counter";
  EXPECT_TRUE(sim.LeaveEnding());
  sim.Frames(2, kFrame);
  EXPECT_FALSE(sim.endingShown());
  EXPECT_FALSE(save().IsGameClear);
}

// A completed guest whose prerequisite guest is not complete gets its ending
// at a later departure of its own, after the other has completed.
TEST_F(EventsTest, EndingWaitsForPrerequisiteGuests) {
  NewGame();
  const int id = 3, needed = 5;  // guest 3's ending needs guest 5
  ASSERT_EQ(master().Characters().at(id).ending_flag_character_id,
            std::vector<std::int32_t>{needed});
  save().ServedFoodIds = {7};  // only guest 3 likes it
  save().ReleasedFoodIds.push_back(7);
  save().Guests[id].catchedCount = 300;
  save().Guests[id].isCompleted = true;
  CatchAllOnce(id);
  for (const bool neededDone : {false, true}) {
    SCOPED_TRACE(neededDone);
    save().Guests[needed].isCompleted = neededDone;
    ASSERT_TRUE(RunUntil(
        [&] { return SeatOf(id) != -1 && guest(SeatOf(id)).status == Guest::Status::ACTIVE; }, 60));
    const int seat = SeatOf(id);
    DestroyBalloons();
    seta(seat).ExitEventGuchiId = -1;
    ReadyToLeave(seta(seat));
    CloseAllPopups();
    ASSERT_TRUE(RunUntil([&] { return TryPay(seat); }, 5, 0.05)) << "a bill, not the advice";
    sim.RunFor(1);
    EXPECT_EQ(sim.endingShown(), neededDone);
    if (neededDone) sim.LeaveEnding();
    sim.Frames(2, kFrame);
  }
}

// Endings queued while one is on screen play one after the other; a guest
// queued twice plays once; after the last guest's, the last ending.
TEST_F(EventsTest, EndingQueueAndTheLastEnding) {
  for (const bool everyoneVisited : {false, true}) {
    SCOPED_TRACE(everyoneVisited);
    NewGame();
    sim.Frames(1, kFrame);
    MakeAllRegulars();
    for (auto& [id, g] : save().Guests) g.isCompleted = true;
    if (!everyoneVisited) save().Guests.Remove(8);
    save().ReviewCount = 3;
    GameManager::StartEndingScroll(1);
    GameManager::StartEndingScroll(2);
    GameManager::StartEndingScroll(1);
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
      if (!RunUntil([&] { return sim.endingShown(); }, 0.5)) break;
      shown.push_back(EndingOnScreen(sim));
      sim.LeaveEnding();
      sim.Frames(1, kFrame);
    }
    const int last = master().Endings().nth(master().Endings().size() - 1).first;
    if (everyoneVisited) {
      EXPECT_EQ(shown, (std::vector<int>{2, last}))
          << "the last ending follows the first guest ending";
      EXPECT_TRUE(save().IsGameClear);
      // Stored as 0 on the way out, so the title asks for the review at once.
      EXPECT_EQ(sim.engine().prefs().GetInt(Vesk::SaveData::SaveKey::PREF_KEY_REVIEW_COUNT), 0);
      EXPECT_FALSE(sim.Dump("")["review"].is_null());
    } else {
      EXPECT_EQ(shown, (std::vector<int>{2, 3}));
      EXPECT_FALSE(save().IsGameClear);
    }
  }
}

}  // namespace
}  // namespace stalltest
