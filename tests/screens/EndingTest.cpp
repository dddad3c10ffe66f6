// The ending presentation: what a request shows, the slow scroll, and the
// way out, which calls the requester back exactly once and unloads.

#include "ScreensSim.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/IntentManager.h"
#include "screens/ending/AutoScroll.h"
#include "screens/ending/IntentBuilder.h"
#include "screens/ending/UIController.h"
#include "services/ads/GoogleAdsMob.h"

namespace {

using Vesk::Scene::Ending::AutoScroll;
using Vesk::Scene::Ending::IntentBuilder;
using Vesk::Scene::Ending::UIController;

// Opens the ending over a running counter, inspects what was built from the request, and leaves it
// by button, key or direct call. A request comes from an IntentBuilder whose callback raises the
// fixture's count, so a test can tell no call, one call and a double call apart. Show hands the
// request over and runs the engine briefly before it looks for the controller. The remaining tests
// cover a scene loaded with no request and the store that hands requests over.
class EndingTest : public screentest::ScreensTest {
 protected:
  UIController* Show(IntentBuilder& b) {
    UIController::ShowEnding(b.GetIntent());
    // The scene needs this time to come up before its controller can be found; a null result means
    // that it did not.
    sim.RunFor(0.1);
    return sim.engine().FindFirst<UIController>();
  }
  bool Loaded() { return sim.engine().GetSceneByName("Ending") != nullptr; }
  bool Banner() { return sim.Dump("")["ads"]["banner"]; }
  int calls = 0;
  IntentBuilder Counting() {
    IntentBuilder b;
    // The callback holds the fixture, so it must not run after the test has ended. The count is
    // not reset here: a test that shows several endings zeroes it itself.
    b.SetCallbackComplete([this] { ++calls; });
    return b;
  }
};

TEST_F(EndingTest, AnEndingShowsItsTextsStillAndMusicAndHidesTheBanner) {
  NewGame();
  sim.RunFor(1);
  // The banner must be up first, or its absence after Show would prove nothing.
  ASSERT_TRUE(Banner());
  auto b = Counting();
  b.SetEnding(3).SetFadeIn(true);
  UIController* ui = Show(b);
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(Banner());
  // The expected texts and music are read from master record 3, so edits to the game data do not
  // break the test; only the picture paths are spelled out.
  const auto& rec = master().Endings().at(3);
  auto* still = ui->stillImage->GetComponent<engine::ui::Image>();
  EXPECT_EQ(still->sprite.path, "Textures/bg/ending03");
  EXPECT_EQ(ui->background->GetComponent<engine::ui::Image>()->sprite.path, "Textures/bg/bg04_01");
  EXPECT_EQ(ui->messageBeforeStill->GetComponent<engine::ui::Text>()->text, rec.text_1);
  EXPECT_EQ(ui->messageAfterStill->GetComponent<engine::ui::Text>()->text, rec.text_2);
  EXPECT_TRUE(ui->messageAfterStill->activeSelf());
  EXPECT_EQ(sound().playingBgm(), static_cast<SoundManager::BGM>(rec.bgm_id));
  // Fading in over its transition time, in scaled time.
  EXPECT_LT(ui->object().GetComponent<engine::ui::CanvasGroup>()->alpha, 0.5f);
  // Just the 0.1 s inside Show had passed at the check above. Adding the whole transition time
  // puts the fade past its end, so alpha is exactly 1.
  sim.RunFor(ui->sceneTransitionTime);
  EXPECT_EQ(ui->object().GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
}

TEST_F(EndingTest, ThePrologueKeepsTheStillSlotAndTheBanner) {
  NewGame();
  sim.RunFor(1);
  auto b = Counting();
  b.SetOpening().SetIsProloge(true).SetFadeIn(false);
  UIController* ui = Show(b);
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(Banner());
  EXPECT_EQ(ui->stillImage->GetComponent<engine::ui::Image>()->sprite.path,
            "Textures/ui/still_frame");
  EXPECT_EQ(ui->stillImage->parent()->transform().size, (engine::Vec2{544, 328}));
  EXPECT_TRUE(ui->messageBeforeStill->activeSelf());
  EXPECT_FALSE(ui->messageAfterStill->activeSelf());
  EXPECT_EQ(ui->object().GetComponent<engine::ui::CanvasGroup>()->alpha, 1) << "shown at once";

  // It ends on its picture, not on an empty frame, with a captioned way on.
  sim.RunFor(30);
  EXPECT_FALSE(ui->stillImage->activeInHierarchy()) << "no empty still frame to scroll to";
  const auto& bg = ui->background->transform();
  // The rectangle's middle, in the object's own units, is carried to world space, where y 0 is the
  // middle of the screen.
  const engine::Vec2 centre =
      bg.LocalToWorld().Apply({bg.Left() + bg.size.x / 2, bg.Bottom() + bg.size.y / 2});
  EXPECT_NEAR(centre.y, 0, 1) << "the background fills the screen at the end";
  // Centred on 0, a height of 1136 reaches from -568 to 568.
  EXPECT_GE(bg.size.y, 1136);
  // Every line of it readable: none under the way on or the banner.
  const auto dump = sim.Dump("");
  for (const auto& t : dump["texts"]) {
    if (!t["path"].get<std::string>().starts_with("EndingCanvas/"))
      continue;  // the counter under it
    EXPECT_TRUE(t["coveredBy"].is_null()) << t["path"] << " under " << t["coveredBy"];
    EXPECT_FALSE(t["cut"].get<bool>()) << t["path"];
  }
  const auto touchables = sim.Touchables();
  EXPECT_EQ(touchables.front(), "EndingCanvas/ContinueButton");
  EXPECT_EQ(std::count(touchables.begin(), touchables.end(), "EndingCanvas/ReturnButton"), 0);
  engine::Object* caption = ui->object().Find("ContinueButton/Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<engine::ui::Text>()->text, "TO THE TITLE");
  // No fade-out was asked for, so the count is already 1 when the tap returns.
  sim.Tap("EndingCanvas/ContinueButton");
  EXPECT_EQ(calls, 1);
}

TEST_F(EndingTest, TheColumnScrollsUpAStepAFrameAndStopsAtItsBottom) {
  NewGame();
  auto b = Counting();
  b.SetEnding(1);
  UIController* ui = Show(b);
  auto* scroll = sim.engine().FindFirst<AutoScroll>();
  auto* view = scroll->object().GetComponent<engine::ui::ScrollRect>();
  engine::Object* content = view->content.get();
  const float y0 = content->transform().localPosition.y;
  sim.Frames(10, stalltest::kFrame);
  // The speed is counted in units a frame: ten frames move the column by ten times its value, not
  // by a share of the time passed.
  EXPECT_NEAR(content->transform().localPosition.y - y0, 10 * scroll->scrollSpeed, 1e-3);
  ASSERT_TRUE(RunUntil([&] { return scroll->atBottom(); }, 300));
  sim.Frames(1, stalltest::kFrame);  // the view's clamp takes back the last step's overshoot
  const float end = content->transform().localPosition.y;
  // The resting place was taken after the clamp; two more seconds must not move it, nor start the
  // way out.
  sim.RunFor(2);
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, end);
  EXPECT_TRUE(Loaded()) << "it stays until the player leaves";
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ui->leaving());
}

TEST_F(EndingTest, LeavingCallsBackOnceAndUnloads) {
  struct Case {
    const char* how;
    bool fadeOut;
  } cases[] = {{"return button", false}, {"back key", false}, {"return button, fade-out", true}};
  NewGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The cases share one fixture, so the count starts again for each.
    calls = 0;
    auto b = Counting();
    b.SetEnding(2).SetFadeOut(c.fadeOut);
    UIController* ui = Show(b);
    ASSERT_NE(ui, nullptr);
    sound().playedSe.clear();
    // The case's name also picks the way out: one that starts with "back" uses the key, the others
    // tap the button.
    if (std::string(c.how).starts_with("back"))
      sim.Back();
    else
      sim.Tap("EndingCanvas/ReturnButton");
    ui->Leave();  // a second press in the same frame
    EXPECT_TRUE(Played(SoundManager::SE::Select));
    EXPECT_EQ(calls, c.fadeOut ? 0 : 1) << "without a fade-out the call is on the press's frame";
    // The controller is read here only in the fade-out case, where the scene stays until the fade
    // is over. The extra 0.1 s leaves time for the unload.
    sim.RunFor(c.fadeOut ? ui->sceneTransitionTime + 0.1 : 0.1);
    // This press comes after the scene has gone, so it must not reach the ending and raise the
    // count to 2.
    sim.Back();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Loaded());
  }
}

TEST_F(EndingTest, WithoutARequestItLogsAndLeavesWithoutACallback) {
  NewGame();
  engine::LogCapture log;
  // Loading the scene by name goes past ShowEnding, so no request is waiting for it.
  sim.engine().LoadScene("Ending", engine::LoadSceneMode::kAdditive);
  sim.RunFor(0.1);
  EXPECT_TRUE(log.Contains("NO INTENT RECEIVED."));
  // The scene stays up even without a request, and Leave must still be able to unload it.
  ASSERT_TRUE(Loaded());
  sim.engine().FindFirst<UIController>()->Leave();
  sim.RunFor(0.1);
  EXPECT_FALSE(Loaded());
}

TEST_F(EndingTest, AStoredRequestIsTakenOnce) {
  NewGame();
  auto& mail = *Vesk::IntentManager::Instance();
  mail.SetIntent("Ending", 1);
  // A second request under the same name replaces the first, and reading it empties the slot: the
  // first read gives 2, the next one an empty value.
  mail.SetIntent("Ending", 2);
  EXPECT_EQ(std::any_cast<int>(mail.GetIntent("Ending")), 2);
  EXPECT_FALSE(mail.GetIntent("Ending").has_value());
}

}  // namespace
