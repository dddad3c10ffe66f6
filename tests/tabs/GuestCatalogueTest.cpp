// The guest catalogue: met guests at their level, the detail view with its
// grumble lists, the grumble view, the replays, and the read flags.

#include "ScreensSim.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tabs/guest/DetailViewController.h"
#include "tabs/guest/GuchiNodeController.h"
#include "tabs/guest/GuestButtonController.h"
#include "tabs/guest/GuestContainerController.h"
#include "tabs/guest/GuestEventReproduction.h"
#include "tabs/guest/GuestLockNodeController.h"
#include "tabs/guest/Utility.h"
#include "widgets/ScrollRectSnap.h"

namespace screentest {
namespace {

using namespace Vesk::Scene::Guest;
using Vesk::Json::Entity::PopLevel;
using Rec = Vesk::SaveData::Entity::Guest;
using GuchiRec = Vesk::SaveData::Entity::Guchi;

// Walks the guest catalogue from the grid of guests through the detail view and its grumble lists
// to the grumble view and the replays. Tests write guest and grumble records into the save, open
// the screen, and then click live buttons or call the controllers directly. Button(), Detail() and
// Nodes() look objects up on every call, because lists are rebuilt as tabs and guests change.
// Screens() gives the open views from the bottom up, which is how the tests follow what each click
// or back key opened or closed.
class GuestCatalogueTest : public ScreensTest {
 protected:
  // Guest 0 (orders 1..9 follow the ids) met, with grumbles 1 (light) and 10
  // (weighty, with parting words) caught.
  void MeetGuestZero(Rec rec = {.catchedCount = 60}) {
    // The new game comes first so that the records below land in its save. The default count of 60
    // lies between the thresholds 50 and 150, so the guest is at LV2.
    NewGame();
    save().Guests[0] = rec;
    // Grumble 1 is already read on the diary but not here, and its badge still shows in the list
    // test: isRead alone drives the badge.
    save().Guchies[0][1] = GuchiRec{.catchedCount = 3, .isRead = false, .isReadOnDiary = true};
    save().Guchies[0][10] = GuchiRec{.catchedCount = 1, .isRead = false, .isReadOnDiary = false};
  }
  GuestButtonController& Button(int i) {
    auto* grid = Top()->GetComponentInChildren<GuestContainerController>();
    // Nine guests share a page, so index 10 would be page 1, child 1, and index 5 is page 0, child
    // 5.
    engine::Object* page = grid->scroll()->content->child(static_cast<size_t>(i) / 9);
    return *page->child(static_cast<size_t>(i) % 9)->GetComponent<GuestButtonController>();
  }
  void Click(engine::Component& c) {
    auto* b = c.object().GetComponent<engine::ui::Button>();
    // A locked button throws instead of swallowing the click, so a test stops at the cause and not
    // at a later mismatch.
    if (!b || !b->IsInteractable()) throw std::logic_error(c.object().name() + " does not answer");
    b->OnPointerClick(engine::PointerEvent{});
  }
  DetailViewController& Detail() {
    return *Top()->GetComponentInChildren<DetailViewController>(true);
  }
  // The live nodes of tab k (1-based), once its list has been built.
  std::vector<engine::Object*> Nodes(int tab) {
    // A list is built only once a frame has run, so reading it right after a tab switch would find
    // the old state.
    Frame();
    engine::Object* content = Top()->Find("DetailView/List" + std::to_string(tab) + "/Content");
    std::vector<engine::Object*> out;
    // Nodes of an earlier build can still hang under the content after being destroyed. Counting
    // them would inflate the sizes the tests compare.
    for (size_t i = 0; i < content->childCount(); ++i)
      if (!content->child(i)->destroyed()) out.push_back(content->child(i));
    return out;
  }
  const std::string& Path(engine::ui::Image* img) { return img->sprite.path; }
  std::vector<std::string> Screens() {
    return sim.Dump("")["screens"].get<std::vector<std::string>>();
  }
};

TEST_F(GuestCatalogueTest, MetGuestsShowTheirLevelAndBadgesTheOthersStayLocked) {
  NewGame();
  // The level thresholds are the stall's regular levels.
  const std::pair<int, const char*> levels[] = {{49, "Textures/system/level_01"},
                                                {50, "Textures/system/level_02"},
                                                {150, "Textures/system/level_03"},
                                                {300, "Textures/system/level_04"}};
  // 49 and 50 sit on either side of the first threshold, and 150 and 300 are exactly on theirs.
  // Only guest 1 is unread and only guest 2 is completed, so each badge must show on one button
  // alone.
  for (int i = 0; i < 4; ++i)
    save().Guests[i] =
        Rec{.catchedCount = levels[i].first, .isRead = i != 1, .isCompleted = i == 2};
  sim.Open("guest");
  EXPECT_EQ(Top()->GetComponentInChildren<GuestContainerController>()->scroll()->HorizontalPages,
            1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto& b = Button(i);
    EXPECT_EQ(Path(b.levelGauge), levels[i].second);
    EXPECT_TRUE(b.guestImage->object().activeSelf());
    EXPECT_EQ(b.newBadge->activeSelf(), i == 1);
    EXPECT_EQ(b.completeBadge->activeSelf(), i == 2);
  }
  EXPECT_EQ(Path(Button(1).guestImage), "Textures/chara/ch2_01_06") << "guest 1 at LV2";
  EXPECT_EQ(Utility::GuestImagePath(9, PopLevel::LV3), "Textures/chara/ch2_03_07");
  // Only guests 0 to 3 were given records, so guest 5 stands for those not met.
  auto& stranger = Button(5);
  EXPECT_FALSE(stranger.object().GetComponent<engine::ui::Button>()->IsInteractable());
  EXPECT_FALSE(stranger.guestImage->object().activeSelf());
  EXPECT_FALSE(stranger.newBadge->activeSelf());
  EXPECT_FALSE(stranger.completeBadge->activeSelf());
}

TEST_F(GuestCatalogueTest, OpeningAGuestMarksItReadAndShowsItsDetail) {
  // A count of 160 is past 150 but short of 300, so the detail must show the LV3 picture.
  MeetGuestZero({.catchedCount = 160, .isRead = false});
  sim.Open("guest");
  ASSERT_TRUE(Button(0).newBadge->activeSelf());
  Click(Button(0));
  EXPECT_TRUE(save().Guests.at(0).isRead);
  // The badge must go while the screen is still open; the reopening further down checks the saved
  // flag instead.
  EXPECT_FALSE(Button(0).newBadge->activeSelf());
  ASSERT_EQ(Screens(), (std::vector<std::string>{"Guest", "Guest/Detail"}));
  const auto& chara = master().Characters().at(0);
  EXPECT_EQ(Detail().guestName->text, chara.name);
  EXPECT_EQ(Detail().guestDetail->text, chara.profile);
  EXPECT_EQ(Path(Detail().guestImage), "Textures/chara/ch2_01_03") << "its actual level";
  EXPECT_EQ(Path(Detail().foodImages[2]), "Textures/oden/od3_11");
  EXPECT_FALSE(Detail().endingButton->activeSelf()) << "its ending not seen yet";
  sim.Close();
  sim.Open("guest");
  EXPECT_FALSE(Button(0).newBadge->activeSelf()) << "read stays read";
}

TEST_F(GuestCatalogueTest, ListsSplitByWeightWithCaughtBlankAndLockedGrumbles) {
  MeetGuestZero();
  sim.Open("guest");
  Click(Button(0));
  // Guest 0 has 10 light, 18 normal and 6 weighty grumbles.
  const auto light = Nodes(1);
  ASSERT_EQ(light.size(), 10u);
  auto* caught = light[0]->GetComponent<GuchiNodeController>();
  EXPECT_EQ(caught->title->text, master().Guchies().at(0).at(1).guchi_title);
  EXPECT_TRUE(caught->newBadge->activeSelf());
  EXPECT_TRUE(caught->counter->activeSelf());
  // Grumbles 1 and 10 are the only ones caught, so the second light one has a node but cannot be
  // opened.
  auto* blank = light[1]->GetComponent<GuchiNodeController>();
  EXPECT_FALSE(blank->object().GetComponent<engine::ui::Button>()->IsInteractable());
  EXPECT_FALSE(blank->counter->activeSelf());

  // Grumble 22 is told by guest 8: locked with no face until guest 8 is met.
  Detail().OnSwitchTab(2);
  // Gives the picture of the first locked node. Without one it returns "none", so the comparison
  // fails with a readable text.
  auto lockOf = [&] {
    for (engine::Object* n : Nodes(2))
      if (n->GetComponent<GuestLockNodeController>())
        return n->GetComponent<engine::ui::Image>()->sprite.path;
    return std::string("none");
  };
  EXPECT_EQ(Nodes(2).size(), 18u);
  EXPECT_EQ(lockOf(), "Textures/chara/ch5_00");
  // An empty record is enough to count as met. The detail is shown again so that the tab is built
  // anew from the changed save.
  save().Guests[8] = Rec{};
  Detail().ShowDetailView(0);
  Detail().OnSwitchTab(2);
  EXPECT_EQ(lockOf(), "Textures/chara/ch5_09");
  EXPECT_EQ(Nodes(3).size(), 0u) << "a tab not shown is not built";

  // A guest without any progress map: its own blank grumbles, not the last guest's.
  save().Guests[1] = Rec{};
  // Removing the whole map, not just its entries, tests the lookup that finds nothing. Guest 0's
  // first light node answers to clicks, so nodes left over from that guest would fail the loop
  // below.
  save().Guchies.Remove(1);
  Detail().ShowDetailView(1);
  const auto other = Nodes(1);
  ASSERT_EQ(other.size(), 10u);
  for (engine::Object* n : other)
    EXPECT_FALSE(n->GetComponent<engine::ui::Button>()->IsInteractable());
}

// A grumble tab longer than its list pages down two rows a press with the
// arrows, each shown only while there is more to see that way.
TEST_F(GuestCatalogueTest, TheGrumbleTabsScrollByTheirArrows) {
  MeetGuestZero();
  sim.Open("guest");
  Click(Button(0));
  Detail().OnSwitchTab(2);
  ASSERT_EQ(Nodes(2).size(), 18u);
  const std::string list = "MainCanvas/TabCanvasLayer/GuestCanvas/DetailView/List2";
  // Looks for the arrow among the things that can be touched, by full path, so a hidden arrow
  // counts as absent.
  auto listed = [&](const std::string& arrow) {
    const auto t = sim.Touchables();
    return std::find(t.begin(), t.end(), list + "/" + arrow) != t.end();
  };
  EXPECT_TRUE(listed("LowerArrow"));
  EXPECT_FALSE(listed("UpperArrow")) << "at the top";
  auto* view = Top()->Find("DetailView/List2")->GetComponent<engine::ui::ScrollRect>();
  int presses = 0;
  // Seven presses of 168 cover 1176 of the 1188 hidden, and the eighth moves the last 12 and stops
  // at the end. The limit of 20 ends the loop if the arrow never goes away.
  while (listed("LowerArrow") && presses < 20) {
    const float before = view->verticalNormalizedPosition();
    sim.Tap(list + "/LowerArrow");
    // The wait lets the glide finish, so each press starts from a settled position.
    sim.RunFor(0.25);
    EXPECT_LT(view->verticalNormalizedPosition(), before);
    ++presses;
  }
  // 18 rows of 92 in 460: 1188 hidden, 168 a press.
  EXPECT_EQ(presses, 8);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-3);
  EXPECT_TRUE(listed("UpperArrow"));

  // Another tab starts at its own top, with its own arrows.
  Detail().OnSwitchTab(3);
  // After a frame the second tab must offer nothing to touch, neither its arrows nor its rows.
  Frame();
  for (const std::string& path : sim.Touchables())
    EXPECT_EQ(path.find("List2/"), std::string::npos) << path;
}

TEST_F(GuestCatalogueTest, PartingWordsReplayPageByPageOverTheGrumbleView) {
  MeetGuestZero();
  sim.Open("guest");
  Click(Button(0));
  Detail().OnSwitchTab(3);
  // The weighty tab lists grumble 10 first, and it is the one caught there.
  auto* node = Nodes(3)[0]->GetComponent<GuchiNodeController>();  // grumble 10
  ASSERT_EQ(node->title->text, master().Guchies().at(0).at(10).guchi_title);
  Click(*node);
  EXPECT_TRUE(save().Guchies.at(0).at(10).isRead);
  EXPECT_FALSE(node->newBadge->activeSelf());
  // One click opens two views: the grumble view, and the replay on top of it because this grumble
  // has parting words.
  EXPECT_EQ(Screens(),
            (std::vector<std::string>{"Guest", "Guest/Detail", "Guest/Grumble", "Guest/Replay"}));

  auto* replay = Top()->GetComponentInChildren<GuestEventReproduction>(true);
  const auto& pages = master().ExitEvents().at(10);
  auto text = [&](engine::Object* w) {
    return w->Find("Text")->GetComponent<engine::ui::Text>()->text;
  };
  // The first line is there as soon as the replay opens, before any press.
  EXPECT_EQ(text(replay->_guestWindowObj), pages.nth(0).second.talk);
  replay->NextPageExitEvent();
  EXPECT_EQ(text(replay->_oyajiWindowObj), pages.nth(1).second.talk) << "the keeper answers";
  // One press is already done, so this makes size - 1 in all. With four pages that is three
  // presses, yet pageIndex() is 4, because opening showed the first page itself.
  for (size_t i = 2; i < pages.size(); ++i) replay->NextPageExitEvent();
  EXPECT_EQ(replay->pageIndex(), static_cast<int>(pages.size()));
  EXPECT_FALSE(replay->closing());
  replay->NextPageExitEvent();  // past the last line
  EXPECT_TRUE(replay->closing());
  replay->NextPageExitEvent();
  EXPECT_EQ(replay->pageIndex(), static_cast<int>(pages.size())) << "taps while closing do nothing";
  // Time for the closing to finish; only the replay goes, and the grumble view under it stays.
  sim.RunFor(0.7);
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Guest", "Guest/Detail", "Guest/Grumble"}));
}

TEST_F(GuestCatalogueTest, BackClosesTheGrumbleViewThenTheDetailThenTheScreen) {
  MeetGuestZero();
  engine::LogCapture log;
  // At trace level no message is filtered out before it reaches the capture.
  engine::Log::Get().set_level(spdlog::level::trace);
  sim.Open("guest");
  Click(Button(0));
  Click(*Nodes(1)[0]->GetComponent<GuchiNodeController>());  // no parting words
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Guest", "Guest/Detail", "Guest/Grumble"}));
  sim.Back();
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Guest", "Guest/Detail"}));
  sim.Back();
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Guest"}));
  // Cleared here so that the interstitial found below must come from leaving the screen, not from
  // the steps before.
  log.Clear();
  sim.Back();
  sim.RunFor(0.5);
  EXPECT_TRUE(sim.screens().empty());
  EXPECT_TRUE(log.Contains("Show interstitial"));
}

TEST_F(GuestCatalogueTest, ASeenEndingReplaysAndReturnsToTheDetailWithTheBanner) {
  // The detail offers its ending button for this record, with isEventShown set; the guest in the
  // detail test lacks the flag and gets no button.
  MeetGuestZero({.catchedCount = 300, .isRead = true, .isCompleted = true, .isEventShown = true});
  engine::LogCapture log;
  engine::Log::Get().set_level(spdlog::level::trace);
  sim.Open("guest");
  Click(Button(0));
  ASSERT_TRUE(Detail().endingButton->activeSelf());
  Click(*Detail().endingButton->GetComponent<engine::ui::Button>());
  sim.RunFor(0.2);
  ASSERT_TRUE(sim.endingShown());
  // One press must close the ending alone. If it also reached the detail view, the list of screens
  // below would be shorter.
  sim.Back();  // the ending's own key: it leaves, the detail stays
  sim.RunFor(0.2);
  EXPECT_FALSE(sim.endingShown());
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Guest", "Guest/Detail"}));
  EXPECT_TRUE(log.Contains("Show Banner"));
  // The last theme started must be the main one, so the ending's music does not linger over the
  // catalogue.
  EXPECT_EQ(sound().playedBgm.back(), SoundManager::BGM::Main);
}

}  // namespace
}  // namespace screentest
