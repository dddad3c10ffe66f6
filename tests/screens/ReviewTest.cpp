// The review prompt: when it opens, what it shows, and what each answer keeps.

#include "ScreensSim.h"
#include "data/save/SaveKey.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/review/ReviewManager.h"
#include "screens/review/UIController.h"
#include "widgets/TextFitter.h"

namespace {

using Vesk::SaveData::SaveKey;
using ReviewPrompt = Vesk::Scene::Review::UIController;

class ReviewTest : public screentest::ScreensTest {
 protected:
  // The first `count` grumbles of the master data caught once.
  void CatchFirst(size_t count) {
    save().Guchies.Clear();
    for (const auto& [guest, guchies] : master().Guchies())
      for (const auto& [id, g] : guchies) {
        if (count == 0) return;
        save().Guchies[guest][id] = {};
        --count;
      }
  }
  size_t Total() {
    size_t n = 0;
    for (const auto& [guest, guchies] : master().Guchies()) n += guchies.size();
    return n;
  }
  bool CountStart() { return ReviewManager::CountStart(save(), master()); }
  // Largest catch count below a fifth, as a float share.
  size_t BelowFifth() {
    size_t n = 0;
    while (static_cast<float>(n + 1) / static_cast<float>(Total()) < 0.2f) ++n;
    return n;
  }

  // The app quits (saving) and is launched again through the splash up to
  // the title; the prompt there, if any.
  ReviewPrompt* LaunchToTitle() {
    sim.Quit();
    sim.Start(true, true);
    sim.RunFor(1.6);
    return sim.engine().FindFirst<ReviewPrompt>();
  }
  // A launch that goes on to the counter, whose save keeps the countdown.
  bool Launch() {
    const bool asked = LaunchToTitle() != nullptr;
    if (!asked) EnterCounter();
    return asked;
  }
  void EnterCounter() {
    sim.Tap("TitleCanvas/MainButton");
    sim.RunFor(0.1);
  }
};

TEST_F(ReviewTest, AFifthOfTheGrumblesOrAFinishedGameQualifies) {
  NewGame();
  struct Case {
    const char* what;
    size_t caught;
    bool clear;
    bool opens;
  } cases[] = {
      {"just under a fifth", BelowFifth(), false, false},
      {"a fifth", BelowFifth() + 1, false, true},
      {"finished with nothing caught", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CatchFirst(c.caught);
    save().IsGameClear = c.clear;
    save().IsReview = true;
    save().ReviewCount = 0;
    EXPECT_EQ(CountStart(), c.opens);
    EXPECT_EQ(save().ReviewCount, c.opens ? 5 : 0)
        << "a start that does not qualify counts nothing";
  }
}

TEST_F(ReviewTest, AfterNotNowEveryFifthQualifyingStartAsksAgain) {
  NewGame();
  CatchFirst(BelowFifth() + 1);
  ASSERT_TRUE(CountStart());
  std::vector<bool> next;
  for (int i = 0; i < 10; ++i) next.push_back(CountStart());
  EXPECT_EQ(next, std::vector<bool>(
                      {false, false, false, false, true, false, false, false, false, true}));
  save().IsReview = false;  // after Yes or Never
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(CountStart());
}

TEST_F(ReviewTest, ThePromptOnTheTitleAndItsAnswers) {
  NewGame();
  CatchFirst(BelowFifth() + 1);
  ReviewPrompt* prompt = LaunchToTitle();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(WrittenText(*prompt->_message), *master().System().Find("REVIEW_TEXT1"));
  EXPECT_EQ(prompt->_chara->sprite.path, "Textures/chara/ch1_01_03");
  EXPECT_EQ(sim.Dump("")["review"]["message"], WrittenText(*prompt->_message));

  // Not now: the reset countdown is stored at once, the prompt goes.
  sim.Tap("ReviewPrompt/Frame/NoButton");
  sim.Frames(1, stalltest::kFrame);
  EXPECT_EQ(sim.engine().FindFirst<ReviewPrompt>(), nullptr);
  EXPECT_TRUE(sim.Dump("")["review"].is_null());
  EXPECT_EQ(sim.engine().prefs().GetInt(SaveKey::PREF_KEY_REVIEW_COUNT), 5);
  EXPECT_EQ(sim.engine().prefs().GetString(SaveKey::PREF_KEY_IS_REVEW), "True");
  EXPECT_TRUE(sim.openedLinks().empty());
  EnterCounter();

  // Five starts later, finished: the other text and picture; Yes opens the store.
  save().IsGameClear = true;
  for (int i = 0; i < 4; ++i) ASSERT_FALSE(Launch()) << "start " << i + 2;
  prompt = LaunchToTitle();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(WrittenText(*prompt->_message), *master().System().Find("REVIEW_TEXT2"));
  EXPECT_EQ(prompt->_chara->sprite.path, "Textures/chara/ch3_00");
  sim.Tap("ReviewPrompt/Frame/YesButton");
  EXPECT_EQ(sim.openedLinks(), std::vector<std::string>{*master().Ids().Find("STORE_URL_ANDROID")});
  EXPECT_EQ(sim.engine().prefs().GetString(SaveKey::PREF_KEY_IS_REVEW), "False");
  EnterCounter();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Launch());
}

TEST_F(ReviewTest, NeverIsKeptAcrossLaunches) {
  NewGame();
  CatchFirst(Total());
  ASSERT_NE(LaunchToTitle(), nullptr);
  sim.Tap("ReviewPrompt/Frame/NeverButton");
  EXPECT_TRUE(sim.openedLinks().empty());
  EnterCounter();
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(Launch());
}

}  // namespace
