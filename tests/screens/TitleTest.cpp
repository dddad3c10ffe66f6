// The way into the game: the splash, the prologue on a first launch, the
// title and its preloads, and the title's back key.

#include "ScreensSim.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "screens/ending/UIController.h"
#include "screens/title/TitleUIController.h"

namespace {

using Vesk::Scene::Title::TitleUIController;
using SE = SoundManager::SE;

// Follows the way into the game by the names of the loaded scenes, from Splash (and Ending on a
// first launch) through Title to Main. The tests step the simulator's clock and check which scenes
// are there, so they depend on the delays of the splash and the title.
class TitleTest : public screentest::ScreensTest {
 protected:
  std::vector<std::string> Scenes() {
    std::vector<std::string> out;
    for (int i = 0; i < sim.engine().sceneCount(); ++i)
      out.push_back(sim.engine().GetSceneAt(i)->name());
    return out;
  }
  bool Has(const std::string& scene) { return sim.engine().GetSceneByName(scene) != nullptr; }
  // Valid only while the title is loaded; the pointer is not checked.
  TitleUIController& title() { return *sim.engine().FindFirst<TitleUIController>(); }
  // A started game, launched again through the splash.
  void ReturningLaunch() {
    // The new game is there to give the second launch a save to find. Without one the launch would
    // go to the prologue.
    NewGame();
    sim.Quit();
    sim.Start(true, true);
  }
};

TEST_F(TitleTest, AReturningPlayerGoesFromTheLogoToTheTitle) {
  ReturningLaunch();
  EXPECT_EQ(sim.engine().time().targetFrameRate, 45);
  bool endingSeen = false, splashSe = false;
  double titleAt = -1, seAt = -1;
  // The time is read after its frame has run, so t starts at one frame, not at 0.
  for (double t = stalltest::kFrame; t < 2.0; t += stalltest::kFrame) {
    sim.Frames(1, stalltest::kFrame);
    // Gathered over every frame, so an ending shown for a single frame would be noticed too.
    endingSeen |= sim.endingShown();
    // Played looks through all sounds so far and stays true, so only the first hit gives the time.
    if (!splashSe && Played(SE::Splash)) splashSe = true, seAt = t;
    if (titleAt < 0 && Has("Title")) titleAt = t;
  }
  EXPECT_FALSE(endingSeen);
  EXPECT_NEAR(seAt, 1.0, 0.05);
  EXPECT_NEAR(titleAt, 1.5, 0.05) << "the title was loaded behind the logo";
  EXPECT_FALSE(Has("Splash"));
  EXPECT_FALSE(sim.engine().Find("DebugButton")) << "the simulator hides the debug tools";
}

TEST_F(TitleTest, AFirstLaunchPlaysThePrologueAndTheTitleOnlyAfterIt) {
  // No game is started before the launch, which makes it a first one.
  sim.Begin(stalltest::Header());
  sim.Start(true, true);
  sim.RunFor(1.6);
  ASSERT_TRUE(sim.endingShown());
  auto* ending = sim.engine().FindFirst<Vesk::Scene::Ending::UIController>();
  EXPECT_TRUE(ending->intent()->IsProlog);
  EXPECT_EQ(sim.engine().Find("Camera")->GetComponent<engine::ui::Image>()->color.r, 0);
  EXPECT_EQ(sound().playingBgm(), SoundManager::BGM::EndingNormal);
  // The prologue does not give way by itself: after 20 s the splash is still loaded below it and
  // the title is not loaded yet.
  sim.RunFor(20);
  EXPECT_EQ(Scenes(), (std::vector<std::string>{"Splash", "Ending"}));

  ASSERT_TRUE(sim.LeaveEnding());
  sim.RunFor(0.1);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Title"});
  EXPECT_EQ(sound().playingBgm(), SoundManager::BGM::Main);
  EXPECT_FALSE(sim.save().IsSaveInited) << "the new game starts on the counter, with its help";
}

TEST_F(TitleTest, TheCounterWaitsBehindTheTitleForTheFirstTouch) {
  ReturningLaunch();
  ASSERT_TRUE(RunUntil([&] { return Has("Title"); }, 2));
  // These two frames and the one after them enclose the moment the button appears. Another frame
  // length or delay would shift it.
  sim.Frames(2, stalltest::kFrame);
  EXPECT_FALSE(sim.engine().Find("MainButton")) << "not touchable in its first 30 ms";
  sim.Frames(1, stalltest::kFrame);
  ASSERT_TRUE(sim.engine().Find("MainButton"));
  sim.RunFor(30);
  EXPECT_FALSE(Has("Main"));
  EXPECT_FALSE(title().mainAllowed());

  // Clears the sounds of the launch, so the count below belongs to the two touches. The second
  // touch must neither sound again nor load a second counter.
  sound().playedSe.clear();
  title().OnClickTitle();
  title().OnClickTitle();
  EXPECT_EQ(std::count(sound().playedSe.begin(), sound().playedSe.end(), SE::Select), 1);
  sim.RunFor(0.1);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Main"});
}

TEST_F(TitleTest, ThePictureFadesInThenThePromptBlinksEveryFourSeconds) {
  ReturningLaunch();
  sim.RunFor(1.5);
  auto alpha = [&](const char* name) {
    return sim.engine().Find(name)->GetComponent<engine::ui::CanvasGroup>()->alpha;
  };
  // At 1.95 s the title has been up for about 0.45 s, and the picture has not begun to fade in.
  sim.RunFor(0.45);
  EXPECT_EQ(alpha("OverlayBackground"), 0);
  sim.RunFor(3.1);
  EXPECT_EQ(alpha("OverlayBackground"), 1);
  EXPECT_LT(alpha("TouchToStart"), 0.5f);
  // Shown from 0.5 s to 3.5 s of each 4 s cycle.
  sim.RunFor(2);
  // Steps of 2 s are half a cycle, so the checks alternate: about 3.55 and 7.55 s after the title
  // appears the prompt is dark, at 5.55 and 9.55 s it is fully shown.
  EXPECT_EQ(alpha("TouchToStart"), 1);
  sim.RunFor(2);
  EXPECT_LT(alpha("TouchToStart"), 0.1f);
  sim.RunFor(2);
  EXPECT_EQ(alpha("TouchToStart"), 1);
}

TEST_F(TitleTest, TheBackKeyOffersToLeaveAndYesGoesToTheBackground) {
  ReturningLaunch();
  sim.RunFor(2);
  sim.Back();
  EXPECT_EQ(sim.Dump("")["dialog"], *master().System().Find("EXIT_TITLE_TEXT"));
  // A second back key closes the menu it opened.
  sim.Back();
  EXPECT_TRUE(sim.Dump("")["dialog"].is_null());
  sim.Back();
  sim.RunFor(0.1);
  sim.Tap("TitleCanvas/BackKeyMenu/Frame/NoButton");
  sim.RunFor(0.1);
  EXPECT_TRUE(sim.Dump("")["dialog"].is_null()) << "a menu closed by No counts as none";
  // The key must open the menu again here. If the one closed by No still counted as open, this
  // press would be spent on closing it.
  sim.Back();
  ASSERT_FALSE(sim.Dump("")["dialog"].is_null());

  sim.Tap("TitleCanvas/BackKeyMenu/Frame/YesButton");
  EXPECT_TRUE(sim.paused());
  EXPECT_TRUE(sim.engine().paused());
  sim.Resume();
  sim.RunFor(0.1);
  EXPECT_TRUE(sim.Dump("")["dialog"].is_null());
  EXPECT_EQ(Scenes().front(), "Title") << "the title stays as it was";
  // Neither the menu's buttons nor the pause may pass for the touch that starts the game.
  EXPECT_FALSE(title().mainAllowed());
}

// The bottom banner stays clear of the title's buttons: every point of them
// takes its own touch.
TEST_F(TitleTest, TheBannerLeavesTheTitleButtonsUncovered) {
  ReturningLaunch();
  sim.RunFor(2.5);
  // Without a banner on screen the points below would prove nothing.
  ASSERT_TRUE(sim.Dump("")["ads"]["banner"].get<bool>());
  engine::Object* button = sim.engine().Find("OfficialAdButton");
  ASSERT_NE(button, nullptr);
  engine::ui::DrawList list;
  list.Build(sim.engine());
  const auto& t = button->transform();
  // Nine points, 0.45 of the size to each side of the centre, so just inside the edges at 0.5.
  for (float dx : {-0.45f, 0.0f, 0.45f})
    for (float dy : {-0.45f, 0.0f, 0.45f}) {
      const engine::Vec2 p{t.localPosition.x + dx * t.size.x, t.localPosition.y + dy * t.size.y};
      const auto* hit = list.Raycast(p);
      ASSERT_NE(hit, nullptr);
      // The hit may be a picture or text inside the button, so the search climbs the parents until
      // it meets the button or runs out.
      const engine::Object* o = &hit->graphic->object();
      while (o && o != button) o = o->parent();
      EXPECT_EQ(o, button) << "at " << p.x << "," << p.y << " " << hit->graphic->object().name();
    }
}

TEST_F(TitleTest, LeavingTheCounterForTheTitleSavesAndLoadsIt) {
  NewGame();
  // Changed in memory only; the value can come back after the restart only by way of the stored
  // save.
  sim.save().Money = 1234;
  sim.gameManager()->LoadTitle();
  sim.RunFor(0.1);
  EXPECT_EQ(Scenes().front(), "Title");
  sim.Quit();
  sim.Start();
  EXPECT_EQ(sim.save().Money, 1234);
}

}  // namespace
