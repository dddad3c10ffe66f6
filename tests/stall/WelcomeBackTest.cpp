// The card after an absence: queued behind the other popups, a report of
// what was missed, a way to restock, and no change to the game.

#include "StallSim.h"
#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stall/popups/EventPopup.h"
#include "stall/popups/WelcomeBack.h"
#include "widgets/TextFitter.h"

namespace stalltest {
namespace {

using WelcomeBackTest = StallTest;

// The popups of the dump, the card's entry whole.
nlohmann::ordered_json Card(sim::Simulator& s) {
  const auto dump = s.Dump("");
  for (const auto& p : dump["popups"])
    if (p["kind"] == "welcome_back") return p;
  return nullptr;
}

// Closes the popups in front of the card until it opens.
bool OpenCard(sim::Simulator& s) {
  for (int i = 0; i < 20; ++i) {
    const auto c = Card(s);
    if (c.is_null()) return false;
    if (c["state"] == "shown") return true;
    s.ClosePopup();
    s.RunFor(0.6);
  }
  return false;
}

void BackgroundFor(sim::Simulator& s, double seconds) {
  s.Pause();
  s.AdvanceClock(seconds);
  s.Resume();
  s.Frames(1, kFrame);
}

TEST_F(WelcomeBackTest, OnlyAbsencesOfTenMinutesOrMoreBringTheCard) {
  const struct {
    double away;
    bool card;
  } cases[] = {{30, false}, {599, false}, {600, true}, {7200, true}};
  for (const auto& c : cases) {
    NewGame();
    sim.RunFor(2);
    BackgroundFor(sim, c.away);
    EXPECT_EQ(!Card(sim).is_null(), c.card) << c.away << " s away";
  }
}

TEST_F(WelcomeBackTest, WaitsBehindEveryOtherPopupAndReportsWhatWasMissed) {
  NewGame();
  sim.RunFor(40);  // three first visits: one popup shown, two waiting
  const auto before = sim.Dump("");
  ASSERT_EQ(before["popups"].size(), 3u);
  BackgroundFor(sim, 600);
  auto card = Card(sim);
  ASSERT_FALSE(card.is_null());
  EXPECT_EQ(card["state"], "pending");
  EXPECT_EQ(card["awaySeconds"], 600);
  EXPECT_EQ(card["guests"], nlohmann::ordered_json::array()) << "the seats were full already";
  EXPECT_EQ(card["balloons"], sim.Dump("")["balloons"].size());
  EXPECT_EQ(card["potEmptiedAfter"], nullptr);
  EXPECT_EQ(GameManager::WaitingPopupCount, 3) << "the card is not one of the counted popups";

  // The card opens only when the three others have been seen.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(RunUntil([&] { return sim.ClosePopup(); }, 1)) << i;
    sim.RunFor(0.6);
    if (i < 2) {
      EXPECT_EQ(Card(sim)["state"], "pending") << i;
    }
  }
  EXPECT_EQ(Card(sim)["state"], "shown");
  EXPECT_TRUE(GameManager::IsWelcomeBackEvent);

  // Closing it changes nothing of the game's state.
  auto open = sim.Dump("");
  ASSERT_TRUE(sim.ClosePopup());
  auto closed = sim.Dump("");
  EXPECT_EQ(GameManager::WaitingPopupCount, 0);
  for (auto* d : {&open, &closed}) {
    d->erase("popups");
    d->erase("flags");
    d->erase("touchables");  // the card's own close button
  }
  EXPECT_EQ(open, closed);
}

TEST_F(WelcomeBackTest, AnEmptiedPotIsReportedWithAWayToRestock) {
  const struct {
    float pot;  // seconds of food left when the player leaves
    double away;
    double emptied;  // expected potEmptiedAfter
  } cases[] = {{1200, 3600, 1200}, {0, 3600, 0}};
  for (const auto& c : cases) {
    NewGame();
    save().ServedFoodsAvailableTime = c.pot;
    Away(c.away, kFrame, true);
    const auto card = Card(sim);
    ASSERT_FALSE(card.is_null()) << c.pot;
    ASSERT_TRUE(card["potEmptiedAfter"].is_number()) << c.pot;
    EXPECT_NEAR(card["potEmptiedAfter"].get<double>(), c.emptied, 0.1) << c.pot;
    ASSERT_TRUE(OpenCard(sim)) << "behind the new guests' popups";
    const std::int32_t money = save().Money;
    ASSERT_TRUE(sim.RestockFromCard()) << c.pot;
    EXPECT_TRUE(Card(sim).is_null()) << "the button closes the card";
    EXPECT_EQ(save().Money, money);
  }
  // With food left the card has no restock button.
  NewGame();
  Away(600, kFrame, true);
  ASSERT_FALSE(Card(sim).is_null());
  EXPECT_EQ(Card(sim)["potEmptiedAfter"], nullptr);
  EXPECT_FALSE(sim.RestockFromCard());
}

TEST_F(WelcomeBackTest, TheCardNamesTheGuestsAndTheTimeInTheMastersTexts) {
  NewGame();
  Away(3 * 3600 + 25 * 60, kFrame, true);
  ASSERT_TRUE(OpenCard(sim));
  GameManager* gm = sim.gameManager();
  ASSERT_NE(gm, nullptr);
  WelcomeBack* card = nullptr;
  for (size_t i = 0; i < gm->_popupLayerObj->childCount(); ++i)
    if (auto* w = gm->_popupLayerObj->child(i)->GetComponent<WelcomeBack>()) card = w;
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->shown());
  auto text = [](engine::Object* o) { return WrittenText(*o->GetComponent<engine::ui::Text>()); };
  EXPECT_EQ(text(card->_awayObj), "You were away for 3 h 25 min.");
  ASSERT_FALSE(card->report().guests.empty()) << "the empty seats filled in the replay";
  const std::string first = master().Characters().at(card->report().guests[0]).name;
  EXPECT_NE(text(card->_guestsObj).find(first), std::string::npos) << text(card->_guestsObj);
  // The frame's picture is drawn at its own proportions, not stretched.
  engine::Object* frame = card->object().Find("Frame");
  const auto* picture = frame->GetComponent<engine::ui::Image>();
  const engine::Vec2 native = picture->sprite.nativeSize;
  ASSERT_GT(native.y, 0);
  EXPECT_NEAR(frame->transform().size.x / frame->transform().size.y, native.x / native.y, 0.01f)
      << picture->sprite.path;
  EXPECT_EQ(WelcomeBack::Duration(59), "0 min");
  EXPECT_EQ(WelcomeBack::Duration(3600), "1 h");
  EXPECT_EQ(WelcomeBack::Duration(3660), "1 h 1 min");
}

class JapaneseWelcomeBackTest : public StallTest {
 protected:
  JapaneseWelcomeBackTest() : StallTest("ja") {}
};

// Japanese counts the waiting grumbles with 件 (never 「15つ」) and leaves
// a zero minutes part out.
TEST_F(JapaneseWelcomeBackTest, TheCardCountsInJapanese) {
  NewGame();
  sim.RunFor(90);  // grumbles gather on the counter
  BackgroundFor(sim, 8 * 3600);
  ASSERT_TRUE(OpenCard(sim));
  WelcomeBack* card = nullptr;
  for (size_t i = 0; i < sim.gameManager()->_popupLayerObj->childCount(); ++i)
    if (auto* w = sim.gameManager()->_popupLayerObj->child(i)->GetComponent<WelcomeBack>())
      card = w;
  ASSERT_NE(card, nullptr);
  auto text = [](engine::Object* o) { return WrittenText(*o->GetComponent<engine::ui::Text>()); };
  EXPECT_EQ(text(card->_awayObj), "8時間のあいだ、留守にしていました。");
  const auto n = card->report().balloons;
  ASSERT_GT(n, 1) << "the grumbles of the first visits wait";
  EXPECT_EQ(text(card->_balloonsObj),
            "愚痴が" + std::to_string(n) + "件、カウンターで待っています。");
  EXPECT_EQ(WelcomeBack::Duration(8 * 3600 + 5 * 60), "8時間5分");

  // Each guest who came is named with さん.
  NewGame();
  Away(3 * 3600 + 25 * 60, kFrame, true);
  ASSERT_TRUE(OpenCard(sim));
  card = nullptr;
  for (size_t i = 0; i < sim.gameManager()->_popupLayerObj->childCount(); ++i)
    if (auto* w = sim.gameManager()->_popupLayerObj->child(i)->GetComponent<WelcomeBack>())
      card = w;
  ASSERT_NE(card, nullptr);
  std::string names;
  for (int id : card->report().guests)
    names += (names.empty() ? "" : "さん、") + master().Characters().at(id).name;
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(text(card->_guestsObj), "留守のあいだに" + names + "さんが来てくれました。");
}

// At most one card: an absence while a card waits (or shows) adds to it.
TEST_F(WelcomeBackTest, LaterAbsencesFoldIntoTheOneCard) {
  auto cards = [&] {
    int n = 0;
    const auto dump = sim.Dump("");
    for (const auto& p : dump["popups"]) n += p["kind"] == "welcome_back" ? 1 : 0;
    return n;
  };
  NewGame();
  sim.RunFor(40);  // three new-guest popups keep the card waiting
  for (int i = 0; i < 6; ++i) BackgroundFor(sim, 600);
  EXPECT_EQ(cards(), 1);
  auto card = Card(sim);
  EXPECT_EQ(card["state"], "pending");
  EXPECT_EQ(card["awaySeconds"], 3600);
  EXPECT_EQ(card["balloons"], sim.Dump("")["balloons"].size()) << "the balloons there now";

  ASSERT_TRUE(OpenCard(sim));
  BackgroundFor(sim, 1200);
  EXPECT_EQ(cards(), 1);
  EXPECT_EQ(Card(sim)["awaySeconds"], 4800);
  WelcomeBack* shown = nullptr;
  engine::Object* layer = sim.gameManager()->_popupLayerObj;
  for (size_t i = 0; i < layer->childCount(); ++i)
    if (auto* w = layer->child(i)->GetComponent<WelcomeBack>()) shown = w;
  ASSERT_TRUE(shown && shown->shown());
  EXPECT_EQ(shown->_awayObj->GetComponent<engine::ui::Text>()->text,
            "You were away for 1 h 20 min.")
      << "the card on screen tells the sum";
}

TEST(WelcomeBackMerge, GuestsOnceAndThePotAsTheLaterAbsenceLeftIt) {
  using R = WelcomeBack::Report;
  const struct {
    std::optional<float> first, second, merged;
  } pots[] = {
      {std::nullopt, std::nullopt, std::nullopt},  // food all along
      {std::nullopt, 300.0f, 1000 + 300.0f},       // dry during the second
      {400.0f, 0.0f, 400.0f},                      // dry since the first
      {400.0f, std::nullopt, std::nullopt},        // restocked in between
      {std::nullopt, 0.0f, 1000.0f},               // dry between the two
  };
  for (const auto& c : pots) {
    const R a{1000, {3, 1}, 4, c.first};
    const R b{500, {1, 6}, 9, c.second};
    const R m = WelcomeBack::Merged(a, b);
    EXPECT_EQ(m.awaySeconds, 1500);
    EXPECT_EQ(m.guests, (std::vector<std::int32_t>{3, 1, 6}));
    EXPECT_EQ(m.balloons, 9);
    EXPECT_EQ(m.potEmptiedAfter, c.merged);
  }
}

// Any popup closes on a touch anywhere on it, once its close button works.
TEST_F(WelcomeBackTest, APopupClosesOnATouchAnywhereOnceItsButtonIsEnabled) {
  NewGame();
  sim.RunFor(40);
  GameManager* gm = sim.gameManager();
  std::vector<EventPopup*> popups;
  for (size_t i = 0; i < gm->_popupLayerObj->childCount(); ++i)
    if (auto* p = gm->_popupLayerObj->child(i)->GetComponent<EventPopup>()) popups.push_back(p);
  ASSERT_EQ(popups.size(), 3u);
  EventPopup* shown = nullptr;
  EventPopup* pending = nullptr;
  for (auto* p : popups) (p->shown() ? shown : pending) = p;
  ASSERT_TRUE(shown && pending);
  pending->OnPointerClick(engine::PointerEvent{});
  EXPECT_FALSE(pending->shown());
  EXPECT_EQ(GameManager::WaitingPopupCount, 3) << "a waiting popup takes no touch";
  shown->OnPointerClick(engine::PointerEvent{});
  EXPECT_FALSE(shown->shown());
  EXPECT_EQ(GameManager::WaitingPopupCount, 2);
  shown->OnPointerClick(engine::PointerEvent{});
  EXPECT_EQ(GameManager::WaitingPopupCount, 2) << "closed once only";
}

}  // namespace
}  // namespace stalltest
