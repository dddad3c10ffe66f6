// Opening and closing screens over the counter, the backdrop behind them,
// and who takes the back key.

#include "ScreensSim.h"
#include "data/save/SaveKey.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "stall/popups/EventPopup.h"
#include "tabs/guest/GuestButtonController.h"
#include "tabs/guest/GuestContainerController.h"
#include "tabs/purchase/PurchaseUIController.h"
#include "widgets/ScrollRectSnap.h"

namespace screentest {
namespace {

using NavigationTest = ScreensTest;

// Opens screens, popups and the quit dialog over the counter and tells who took a key or a touch
// by what changed: the backdrop, the list of open screens, the counter's menu or the log. Most
// steps are a press followed by a few frames, because slides and removals finish later than the
// press that starts them. PathOf walks up the parents and joins the names from the root down, as
// in "EndingCanvas/ReturnButton", the form that taps and the list of touchables use; its object
// must not be null.
std::string PathOf(const engine::Object* o) {
  std::string path = o->name();
  for (o = o->parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

TEST_F(NavigationTest, BackdropShowsWhileAScreenIsOpenAndGoesWithItsFadeOut) {
  NewGame();
  EXPECT_FALSE(Backdrop()->activeSelf()) << "at rest the layer holds only the inactive backdrop";
  sim.Open("food");
  EXPECT_TRUE(Backdrop()->activeSelf());
  EXPECT_EQ(BackdropAlpha(), 1.0f);

  sim.Back();  // the screen takes the key: fade-out notice at once, slide-out follows
  EXPECT_EQ(BackdropAlpha(), 0.0f);
  EXPECT_TRUE(Backdrop()->activeSelf()) << "deactivated only when the title bar has slid out";
  ASSERT_EQ(sim.screens().size(), 1u);
  // A quarter of a second outlasts the slide-out, and both the backdrop's deactivation and the
  // screen's removal wait for its end.
  sim.RunFor(0.25);
  EXPECT_FALSE(Backdrop()->activeSelf());
  EXPECT_TRUE(sim.screens().empty());
  EXPECT_EQ(sim.gameManager()->backKeyMenu(), nullptr)
      << "the screen took the key, not the counter";
}

TEST_F(NavigationTest, BackOnTheBareCounterTogglesTheDialog) {
  NewGame();
  sim.Back();
  engine::Object* first = sim.gameManager()->backKeyMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(sim.Dump("")["dialog"], "Go back to the title screen?");
  sim.Back();
  EXPECT_EQ(sim.gameManager()->backKeyMenu(), nullptr);

  // No closes it too; the next press makes a fresh one.
  sim.Back();
  engine::Object* menu = sim.gameManager()->backKeyMenu();
  ASSERT_NE(menu, nullptr);
  Frame();  // on screen
  menu->Find("Frame/NoButton")->GetComponent<engine::ui::Button>()->OnPointerClick({});
  EXPECT_TRUE(Played(SoundManager::SE::Back));
  // The menu closed by its button is looked for only after a frame, which lets its removal take
  // effect.
  Frame();
  EXPECT_EQ(sim.gameManager()->backKeyMenu(), nullptr);
  sim.Back();
  EXPECT_NE(sim.gameManager()->backKeyMenu(), nullptr);
}

TEST_F(NavigationTest, WithAPopupShownTheCounterLeavesTheKeyToIt) {
  NewGame();
  // The popup comes with the first guest, so the test waits for it instead of counting frames; the
  // limit ends the wait if no guest turns up.
  ASSERT_TRUE(RunUntil([&] { return sim.popupShown(); }, 30)) << "the first guest's popup";
  sim.Back();
  EXPECT_EQ(sim.gameManager()->backKeyMenu(), nullptr);
  EXPECT_EQ(sim.Dump("")["popups"].size(), 0u) << "the popup took the key and closes";
}

TEST_F(NavigationTest, YesSavesAndLeavesForTheTitle) {
  NewGame();
  // An amount the store does not hold yet, so finding 777 there shows that the Yes button saved.
  save().Money = 777;
  // A Ref reads as null once its object is destroyed, so the old manager can be checked after the
  // scene change, where a raw pointer would dangle.
  engine::Ref<GameManager> before(sim.gameManager());
  sim.Back();
  engine::Object* menu = sim.gameManager()->backKeyMenu();
  ASSERT_NE(menu, nullptr);
  Frame();
  sound().playedSe.clear();
  menu->Find("Frame/YesButton")->GetComponent<engine::ui::Button>()->OnPointerClick({});
  // No frame has run since the click: the save is made inside it, before the counter's scene is
  // taken down.
  EXPECT_EQ(sim.engine().prefs().GetInt(Vesk::SaveData::SaveKey::PREF_KEY_MONEY), 777);
  EXPECT_TRUE(Played(SoundManager::SE::Select)) << "after the action";
  sim.Frames(2, stalltest::kFrame);
  EXPECT_EQ(before.get(), nullptr);
  EXPECT_EQ(sim.gameManager(), nullptr);
  // The whole list is compared, so the main scene must be gone as well as the title loaded.
  EXPECT_EQ(sim.Dump("")["scenes"], nlohmann::ordered_json::parse(R"(["Title"])"));
}

TEST_F(NavigationTest, EveryScreenOpensAndClosesAndEndsWithItsAdRequest) {
  NewGame();
  engine::LogCapture log;
  // At trace level no line is dropped for its level before the capture sees it.
  engine::Log::Get().set_level(spdlog::level::trace);
  const std::pair<const char*, const char*> cases[] = {{"purchase", "Show interstitial"},
                                                       {"guest", "Show interstitial"},
                                                       {"diary", "Show interstitial"},
                                                       {"food", "Show interstitial"},
                                                       {"setting", "Show Banner"}};
  for (const auto& [screen, ad] : cases) {
    // Four of the five screens ask for the same ad, so without clearing, the request of the screen
    // before would satisfy this one's check.
    log.Clear();
    sim.Open(screen);
    ASSERT_EQ(sim.screens().size(), 1u) << screen;
    EXPECT_TRUE(Played(SoundManager::SE::Select));
    sim.Close();
    EXPECT_TRUE(sim.screens().empty()) << screen;
    EXPECT_TRUE(log.Contains(ad)) << screen;
  }
}

}  // namespace
}  // namespace screentest

namespace screentest {
namespace {

// The counter's share button is the counter's: a screen, a popup or a dialog
// over the counter hides it and leaves the touch to what covers it (the
// guest detail's close button lies under where the button would be).
TEST_F(NavigationTest, TheShareButtonShowsOnlyOverTheBareCounter) {
  constexpr const char* kShare = "MainCanvas/TopCanvas/ShareButton";
  // Asks for the touchables afresh at each call, so the same check serves before, during and after
  // whatever covers the counter.
  auto listed = [&] {
    const auto t = sim.Touchables();
    return std::find(t.begin(), t.end(), kShare) != t.end();
  };
  NewGame();
  save().Guests[0] = {.catchedCount = 60};
  EXPECT_TRUE(listed());

  sim.Open("guest");
  EXPECT_FALSE(listed());
  // While the button is hidden, sharing is refused with an error instead of pressing something the
  // player cannot reach.
  EXPECT_THROW(sim.Share(), sim::SimError);
  auto* grid = Top()->GetComponentInChildren<Vesk::Scene::Guest::GuestContainerController>();
  // Two levels down: the content's first child is a container, and the first button inside it
  // opens the detail view.
  engine::Object* first = grid->scroll()->content->child(0)->child(0);
  first->GetComponent<engine::ui::Button>()->OnPointerClick({});
  Frame();
  // The top of the close button, where the share button sat over it.
  engine::Object* close = Top()->Find("DetailView/CloseButton");
  engine::ui::DrawList list;
  // The list is built from the engine as it stands, so it has to follow the frame that shows the
  // detail view.
  list.Build(sim.engine());
  const engine::ui::DrawItem* hit = list.Raycast({262, 434});
  ASSERT_NE(hit, nullptr);
  // Compared by full path: a hit on another object, even a child of the close button, fails.
  EXPECT_EQ(PathOf(&hit->graphic->object()), PathOf(close));
  sim.Tap(PathOf(close));
  Frame();
  sim.Close();
  Frame();
  EXPECT_TRUE(listed());

  sim.Back();
  EXPECT_FALSE(listed()) << "the quit dialog";
  // The second press closes the quit dialog again, so that the popup alone hides the button in the
  // next check.
  sim.Back();
  GameManager::ShowNewGuestEvent(4);
  Frame();
  EXPECT_FALSE(listed()) << "a popup";
  CloseAllPopups();
  // The popups need this time to finish closing before the button can be listed again.
  sim.RunFor(0.6);
  EXPECT_TRUE(listed());
}

// The close every tab screen shares: backdrop, slide-out, destruction, and the
// ad step last (the settings bring the banner back, the others ask for an interstitial).
TEST_F(NavigationTest, EveryTabScreenClosesByTheSameStepsAndEndsWithItsAdStep) {
  NewGame();
  for (const char* screen : {"purchase", "guest", "diary", "food", "setting"}) {
    // A new capture for each screen keeps the ad request of the one before out of the search
    // below.
    engine::LogCapture log;
    engine::Log::Get().set_level(spdlog::level::trace);
    sim.Open(screen);
    ASSERT_EQ(sim.screens().size(), 1u) << screen;
    // Closes by the back key, where the test of the ad requests above goes through Close.
    sim.Back();
    EXPECT_EQ(BackdropAlpha(), 0.0f) << screen;
    sim.RunFor(0.25);
    EXPECT_TRUE(sim.screens().empty()) << screen;
    EXPECT_FALSE(Backdrop()->activeSelf()) << screen;
    const std::string last = std::string(screen) == "setting" ? "Show Banner" : "Show interstitial";
    bool asked = false;
    for (const auto& line : log.Lines()) asked = asked || line.find(last) != std::string::npos;
    EXPECT_TRUE(asked) << screen << " ends with " << last;
  }
}

TEST_F(NavigationTest, AScreenWithoutATitleBarStillCloses) {
  NewGame();
  sim.Open("purchase");
  // Taken away only after the screen has opened, so it is the close alone that runs without a bar.
  TopComponent<Vesk::Scene::Purchase::PurchaseUIController>().titleSlider = nullptr;
  sim.Back();
  // One frame is enough here, against the quarter second that a close with a slide is given.
  Frame();
  EXPECT_TRUE(sim.screens().empty()) << "nothing slides, so the close completes at once";
  EXPECT_FALSE(Backdrop()->activeSelf());
}

}  // namespace
}  // namespace screentest
