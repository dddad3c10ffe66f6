// The diary: the prologue, the main endings once cleared, every diary
// grumble in master order, the read marks and the counter's badge.

#include "ScreensSim.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tabs/diary/UIController.h"

namespace screentest {
namespace {

using GuchiRec = Vesk::SaveData::Entity::Guchi;

// The helpers read the live objects of the diary screen, so Entries() is called only after
// sim.Open("diary").
class DiaryTest : public ScreensTest {
 protected:
  // Children come in list order, which gives fixed indexes: 0 is the prologue, 1 and 2 the main
  // endings, and 3 onwards the grumbles. The pointers belong to the list as it is now, so fetch
  // them again after reopening the diary.
  std::vector<engine::Object*> Entries() {
    engine::Object* content = TopComponent<Vesk::Scene::Diary::UIController>().contentObject;
    std::vector<engine::Object*> out;
    for (size_t i = 0; i < content->childCount(); ++i) out.push_back(content->child(i));
    return out;
  }
  // A blank entry keeps its place in the list and only hides its icon, so the indexes of later
  // entries do not depend on what was caught.
  static bool Blank(engine::Object* e) { return !e->Find("Icon")->activeSelf(); }
  static std::string Title(engine::Object* e) {
    return e->Find("Image/Text")->GetComponent<engine::ui::Text>()->text;
  }
  // Calls the button's handler directly: the entry need not be scrolled into view, and no frame
  // runs before the next check.
  void Open(engine::Object* e) {
    e->Find("Image")->GetComponent<engine::ui::Button>()->OnPointerClick(engine::PointerEvent{});
  }
  // Counts the master's records, not the player's progress, because uncaught grumbles take an
  // entry too.
  size_t DiaryGrumbles() {
    size_t n = 0;
    for (const auto& [g, list] : master().Guchies())
      for (const auto& [id, guchi] : list) n += guchi.diary_flag ? 1 : 0;
    return n;
  }
  bool Badge() { return sim.Dump("")["diaryBadge"].get<bool>(); }
  std::vector<std::string> Screens() {
    return sim.Dump("")["screens"].get<std::vector<std::string>>();
  }
};

TEST_F(DiaryTest, TheListHoldsThePrologueTheEndingsOnceClearedAndEveryDiaryGrumble) {
  NewGame();
  // Guest 0's grumble 4 is its first diary grumble; 1 is not in the diary.
  save().Guchies[0][4] = GuchiRec{.catchedCount = 1, .isReadOnDiary = false};
  // Caught but outside the diary: if it were listed, the size check below would be one too high.
  save().Guchies[0][1] = GuchiRec{.catchedCount = 1, .isReadOnDiary = true};
  sim.Open("diary");
  auto list = Entries();
  ASSERT_EQ(list.size(), 1 + 2 + DiaryGrumbles()) << "prologue, two main endings, the grumbles";
  EXPECT_EQ(Title(list[0]), "How the Lantern Came On");
  EXPECT_FALSE(list[0]->Find("New")->activeSelf());
  EXPECT_TRUE(Blank(list[1]) && Blank(list[2])) << "the game is not cleared";
  EXPECT_EQ(Title(list[3]), master().Guchies().at(0).at(4).guchi_title);
  EXPECT_EQ(list[3]->Find("Icon")->GetComponent<engine::ui::Image>()->sprite.path,
            "Textures/chara/ch4_01");
  EXPECT_TRUE(list[3]->Find("New")->activeSelf());
  EXPECT_TRUE(Blank(list[4])) << "not caught yet";
  sim.Close();

  // Set while the diary is closed, so the endings are checked on a newly opened list.
  save().IsGameClear = true;
  sim.Open("diary");
  list = Entries();
  EXPECT_EQ(Title(list[1]), "The Keeper's Own Grumble");
  EXPECT_EQ(Title(list[2]), "Sit Anywhere Warm") << "the text keyed by main_end 2";
}

TEST_F(DiaryTest, TheBadgeShowsWhileADiaryGrumbleIsUnreadAndOpeningItClearsIt) {
  NewGame();
  save().Guchies[0][1] = GuchiRec{.catchedCount = 1, .isReadOnDiary = true};  // outside the diary
  // The record went straight into the save without a catch, so a restart with no time away is what
  // makes the badge reflect it.
  Away(0);
  EXPECT_FALSE(Badge()) << "a grumble outside the diary never lights it";
  save().Guchies[2][4] = GuchiRec{.catchedCount = 1, .isReadOnDiary = false};
  Away(0);
  EXPECT_TRUE(Badge()) << "lit as the counter is built";

  sim.Open("diary");
  // The loop keeps the last match; guest 2's grumble 4 is the one caught and unread record that
  // belongs in the diary.
  engine::Object* entry = nullptr;
  for (engine::Object* e : Entries())
    if (!Blank(e) && e->Find("New")->activeSelf()) entry = e;
  ASSERT_NE(entry, nullptr);
  Open(entry);
  EXPECT_TRUE(save().Guchies.at(2).at(4).isReadOnDiary);
  EXPECT_FALSE(entry->Find("New")->activeSelf());
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Diary", "Diary/Detail"}));
  const auto& g = master().Guchies().at(2).at(4);
  engine::Object* detail = TopComponent<Vesk::Scene::Diary::UIController>().detailView;
  EXPECT_EQ(detail->Find("OyajiBack/Text")->GetComponent<engine::ui::Text>()->text,
            g.diary_comment);
  EXPECT_EQ(detail->Find("NameMask/Name")->GetComponent<engine::ui::Image>()->sprite.path,
            "Textures/balloon/textindex00");
  EXPECT_TRUE(Badge()) << "refreshed when the diary closes";
  sim.Close();
  EXPECT_FALSE(Badge());
}

TEST_F(DiaryTest, CatchingAFirstDiaryGrumbleLightsTheBadge) {
  NewGame();
  // The two asserts pin the master data this test rests on. The grumble outside the diary is
  // caught first, since a badge already lit would hide a wrong lighting.
  ASSERT_FALSE(master().Guchies().at(3).at(9).diary_flag);
  ASSERT_TRUE(master().Guchies().at(3).at(2).diary_flag);
  MakeBalloon(3, 9).TouchBalloon();
  sim.RunFor(1);
  EXPECT_FALSE(Badge()) << "caught, but not a diary grumble";
  MakeBalloon(3, 2).TouchBalloon();
  sim.RunFor(1);
  EXPECT_TRUE(Badge());
}

TEST_F(DiaryTest, BackClosesTheDetailSilentlyAndWaitsForAReplay) {
  NewGame();
  save().Guchies[0][4] = GuchiRec{.catchedCount = 1, .isReadOnDiary = false};
  engine::LogCapture log;
  engine::Log::Get().set_level(spdlog::level::trace);
  sim.Open("diary");
  Open(Entries()[3]);
  // Drops the sounds made by opening the diary and the entry, so what is left can come only from
  // Back.
  sound().playedSe.clear();
  sim.Back();
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Diary"}));
  EXPECT_TRUE(sound().playedSe.empty()) << "no fade, no sound";

  Open(Entries()[0]);  // the prologue
  sim.RunFor(0.2);
  // The replay must be up before the key is pressed, or the press would act on the diary itself.
  ASSERT_TRUE(sim.endingShown());
  // Up to three presses, one frame each, stopping as soon as the replay is gone: a further press
  // would reach the diary and spoil the screens check below.
  for (int i = 0; i < 3; ++i) {
    engine::engine().input().PressBackKey();
    sim.Frames(1, stalltest::kFrame);
    if (!sim.endingShown()) break;
  }
  sim.RunFor(0.5);
  EXPECT_FALSE(sim.endingShown());
  EXPECT_EQ(Screens(), (std::vector<std::string>{"Diary"})) << "the key went to the replay";
  EXPECT_TRUE(log.Contains("Show Banner"));
  EXPECT_EQ(sound().playedBgm.back(), SoundManager::BGM::Main);
}

// The diary's list pages with its arrows, as the grumble tabs do.
TEST_F(DiaryTest, TheListScrollsByItsArrows) {
  NewGame();
  sim.Open("diary");
  const std::string list = "MainCanvas/TabCanvasLayer/DiaryCanvas/Layer1/List";
  // Asks for the touchables anew on each call, because scrolling changes which arrows are offered.
  auto listed = [&](const std::string& arrow) {
    const auto t = sim.Touchables();
    return std::find(t.begin(), t.end(), list + "/" + arrow) != t.end();
  };
  ASSERT_GT(Entries().size(), 7u) << "more entries than the list shows";
  EXPECT_TRUE(listed("LowerArrow"));
  EXPECT_FALSE(listed("UpperArrow"));
  sim.Tap(list + "/LowerArrow");
  // Gives the scroll time to move before the arrows are looked up again.
  sim.RunFor(0.25);
  EXPECT_TRUE(listed("UpperArrow"));
  sim.Tap(list + "/UpperArrow");
  sim.RunFor(0.25);
  EXPECT_FALSE(listed("UpperArrow")) << "back at the top";
}

}  // namespace
}  // namespace screentest
