/*
 * Drives a pointer over small trees of boxes and checks which components hear which events, and in
 * what order. A test builds its objects, hangs a logger, a Button or a PointerRelay on them, then
 * sends presses, moves and releases, each of which runs one engine frame. The router finds the
 * top-most target under the pointer and hands the event to that object or to a parent that takes
 * it. Loggers made in one test write to the same list, so the order across objects can be compared
 * as well.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;
using Strings = std::vector<std::string>;

namespace {

class EventRouterTest : public uitest::UiFixture {
 protected:
  Strings log;
  uitest::PointerLog* Logged(Object* o, const std::string& tag) {
    return o->AddComponent<uitest::PointerLog>(&log, tag);
  }
};

TEST_F(EventRouterTest, ClickCallsListenersInOrderOnlyWhenReleasedOverThePressedButton) {
  Object* o = Box("b", {0, 0}, {100, 60});
  auto* b = o->AddComponent<Button>();
  Strings calls;
  b->onClick.AddListener([&] { calls.push_back("first"); });
  b->onClick.AddListener([&] { calls.push_back("second"); });
  Tap({10, 10});
  EXPECT_EQ(calls, (Strings{"first", "second"}));

  calls.clear();
  Press({10, 10});
  MoveTo({200, 0});  // slid off
  Release({200, 0});
  EXPECT_TRUE(calls.empty());

  // Released back over it: still a click.
  Press({10, 10});
  MoveTo({200, 0});
  MoveTo({5, 5});
  Release({5, 5});
  // The slide-off above added nothing, so two entries mean one click heard by both listeners.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventRouterTest, EnterCountsOnlyWhilePressedAndAPressIsNotAnEnter) {
  Logged(Box("a", {-100, 0}, {80, 80}), "a");
  Logged(Box("b", {100, 0}, {80, 80}), "b");
  // A hovering mouse touches nothing.
  MoveTo({-100, 0});
  MoveTo({100, 0});
  EXPECT_TRUE(log.empty());

  Press({-100, 0});
  MoveTo({-90, 0});  // still over a
  MoveTo({100, 0});  // slid onto b
  Release({100, 0});
  // The press at -100 logs only Down, without Enter. The 10 unit move starts the drag. On reaching
  // b, a gets Exit and b gets Enter, yet the drag stays with a: it still gets Drag, Up and
  // EndDrag. There is no Click, since the release is not over a.
  EXPECT_EQ(log, (Strings{"a.Down", "a.BeginDrag", "a.Drag", "a.Exit", "b.Enter", "a.Drag", "a.Up",
                          "a.EndDrag", "b.Exit"}))
      << ::testing::PrintToString(log);
}

TEST_F(EventRouterTest, SlidingAFingerAcrossCatchesEveryTargetOnce) {
  // Balloons that switch their touch area off when caught.
  std::vector<int> caught(3, 0);
  for (int i = 0; i < 3; ++i) {
    Object* balloon = Root("balloon" + std::to_string(i));
    balloon->transform().localPosition = {-150.0f + 150 * i, 0, 0};
    Object* zone = Box("Zone", {0, 0}, {100, 100}, balloon);
    // The relay sits on the balloon while the touch hits the child zone, so events must climb to
    // the parent to be caught.
    auto* relay = balloon->AddComponent<PointerRelay>();
    auto catchIt = [&caught, i, zone](const PointerEvent&) {
      ++caught[static_cast<size_t>(i)];
      zone->SetActive(false);
    };
    // Both types are needed: the press lands on the first balloon and sends Down but no Enter,
    // while the other two are reached by sliding and get only Enter.
    relay->Add(PointerEventType::kDown, catchIt);
    relay->Add(PointerEventType::kEnter, catchIt);
  }
  Press({-150, 0});
  for (float x = -140; x <= 160; x += 20) MoveTo({x, 0});
  for (float x = 160; x >= -160; x -= 20) MoveTo({x, 0});  // and back over the caught ones
  Release({-160, 0});
  EXPECT_EQ(caught, (std::vector<int>{1, 1, 1}));
}

TEST_F(EventRouterTest, TopMostTargetTakesTheTouch) {
  Logged(Box("below", {0, 0}, {100, 100}), "below");
  Logged(Box("above", {20, 0}, {100, 100}), "above");
  // The box below spans x -50 to 50 and the one above -30 to 70, so 10 is inside both, and the
  // later sibling wins.
  Tap({10, 0});
  EXPECT_EQ(log, (Strings{"above.Down", "above.Up", "above.Click", "above.Exit"}));

  // A canvas with a higher sorting order lifts the earlier sibling on top.
  log.clear();
  eng->Find("below")->AddComponent<Canvas>()->sortingOrder = 10;
  Tap({10, 0});
  EXPECT_EQ(log, (Strings{"below.Down", "below.Up", "below.Click", "below.Exit"}));
}

TEST_F(EventRouterTest, WhatTheTouchPassesThrough) {
  // The floor is made first and lies under each case's box, so a press that the box lets through
  // shows up as floor.Down.
  Logged(Box("floor", {0, 0}, {400, 400}), "floor");
  struct Case {
    const char* name;
    void (*setup)(Object* top);
    bool topTakes;
  } cases[] = {
      {"plain", [](Object*) {}, true},
      {"touch target off", [](Object* t) { t->GetComponent<Image>()->raycastTarget = false; },
       false},
      {"inactive", [](Object* t) { t->SetActive(false); }, false},
      {"group not blocking",
       [](Object* t) { t->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"group not interactable: still blocks",
       [](Object* t) { t->AddComponent<CanvasGroup>()->interactable = false; }, true},
      {"transparent: still blocks", [](Object* t) { t->GetComponent<Image>()->color.a = 0; }, true},
      {"scaled to nothing",
       [](Object* t) {
         t->transform().localScale = {0, 0, 1};
       },
       false},
  };
  for (const Case& c : cases) {
    Object* holder = Root(std::string("holder ") + c.name);
    Object* top = Box("top", {0, 0}, {100, 100}, holder);
    Logged(top, "top");
    c.setup(top);
    log.clear();
    Press({0, 0});
    Release({0, 0});
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_EQ(log.front(), c.topTakes ? "top.Down" : "floor.Down") << c.name;
    // The holder has to go before the next case, or its box could take the next press.
    Destroy(holder);
    Frames(1);
  }
}

TEST_F(EventRouterTest, NonInteractableGroupMakesButtonsInertButKeepsThemSolid) {
  Object* floor = Box("floor", {0, 0}, {400, 400});
  auto* floorButton = floor->AddComponent<Button>();
  Object* group = Root("group");
  auto* cg = group->AddComponent<CanvasGroup>();
  cg->interactable = false;
  Object* o = Box("b", {0, 0}, {100, 100}, group);
  auto* b = o->AddComponent<Button>();
  int clicks = 0, floorClicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  floorButton->onClick.AddListener([&] { ++floorClicks; });
  Frames(1);
  EXPECT_EQ(b->currentState(), Selectable::State::kDisabled);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  // The inert button still stops the tap, so the floor button behind it hears nothing.
  EXPECT_EQ(floorClicks, 0);
  cg->interactable = true;
  Frames(1);
  EXPECT_EQ(b->currentState(), Selectable::State::kNormal);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouterTest, MaskClipsTouchesOfWhatItHolds) {
  Object* view = Root("view");
  view->transform().size = {100, 100};
  view->AddComponent<RectMask>();
  Logged(Box("wide", {0, 0}, {400, 100}, view), "wide");
  // The mask spans x -50 to 50 and the box inside it -200 to 200. At 40 both contain the point and
  // the tap logs Down, Up, Click and Exit; at 150 only the box does.
  Tap({40, 0});
  EXPECT_EQ(log.size(), 4u);
  log.clear();
  Tap({150, 0});  // drawn there but clipped away
  EXPECT_TRUE(log.empty());
}

TEST_F(EventRouterTest, EventsBubbleToTheNearestTaker) {
  Object* o = Box("button", {0, 0}, {200, 80});
  auto* b = o->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Object* label = o->CreateChild("label");
  label->transform().size = {180, 60};
  label->AddComponent<Text>()->text = "OK";  // texts take touches by default
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  // Raycast returns the object that was hit, not the one that took the event: the click above went
  // up from the label to its parent.
  EXPECT_EQ(router->Raycast({0, 0}), label);
}

TEST_F(EventRouterTest, DraggingAButtonInAScrollViewScrollsAndCancelsTheClick) {
  Object* view = Box("view", {0, 0}, {300, 100});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->vertical = false;
  scroll->inertia = false;
  Object* content = view->CreateChild("content");
  content->transform().size = {900, 100};
  content->transform().pivot = {0, 0.5f};
  content->transform().localPosition = {-150, 0, 0};
  scroll->content = content;
  auto* endLog = Logged(view, "view");
  Object* cell = Box("cell", {60, 0}, {80, 80}, content);
  auto* button = cell->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  // The content starts at the view's left edge, so the cell's centre is at -150 + 60 = -90. It is
  // 80 wide, and -80 lands on the button.
  Press({-80, 0});
  EXPECT_EQ(button->currentState(), Selectable::State::kPressed);
  MoveTo({-84, 0});  // under the threshold: no drag yet
  EXPECT_TRUE(std::find(log.begin(), log.end(), "view.BeginDrag") == log.end());
  // 30 units from the press is past the threshold: the view begins its drag and the button loses
  // its click.
  MoveTo({-110, 0});
  MoveTo({-140, 0});
  MoveTo({-143, 0});
  Release({-143, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentState(), Selectable::State::kNormal);
  EXPECT_EQ(log, (Strings{"view.BeginDrag", "view.Drag", "view.Drag", "view.Drag", "view.EndDrag",
                          "view.Exit"}))
      << ::testing::PrintToString(log);
  // The end of the drag carries the last movement, though the release itself did not move.
  EXPECT_FLOAT_EQ(endLog->lastEndDelta.x, -3);
  EXPECT_FLOAT_EQ(endLog->lastEndDelta.y, 0);
  // The content followed the pointer from where the drag began.
  EXPECT_NEAR(content->transform().localPosition.x, -150 - (143 - 110), 0.01f);
}

TEST_F(EventRouterTest, PointersAreIndependent) {
  Object* a = Box("a", {-100, 0}, {80, 80});
  Object* b = Box("b", {100, 0}, {80, 80});
  int ca = 0, cb = 0;
  a->AddComponent<Button>()->onClick.AddListener([&] { ++ca; });
  b->AddComponent<Button>()->onClick.AddListener([&] { ++cb; });
  Press({-100, 0}, 1);
  Press({100, 0}, 2);
  // Pointer 2 goes up while pointer 1 is still down; this must not end the press of pointer 1.
  Release({100, 0}, 2);
  EXPECT_TRUE(router->IsPressed(1));
  Release({-100, 0}, 1);
  EXPECT_EQ(ca, 1);
  EXPECT_EQ(cb, 1);
  EXPECT_FALSE(router->IsPressed(1));
}

TEST_F(EventRouterTest, ATargetDestroyedWhilePressedIsForgotten) {
  Object* o = Box("doomed", {0, 0}, {100, 100});
  Logged(o, "doomed");
  auto* relay = o->AddComponent<PointerRelay>();
  relay->Add(PointerEventType::kDown, [o](const PointerEvent&) { Destroy(o); });
  Press({0, 0});
  // A 50 unit move would begin a drag and the release would send Up, but the target is gone, so
  // Down stays the only entry.
  MoveTo({50, 0});
  Release({50, 0});
  EXPECT_EQ(log, (Strings{"doomed.Down"}));
}

}  // namespace
