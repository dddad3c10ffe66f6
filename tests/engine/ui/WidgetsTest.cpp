/*
 * Checks the widgets through what a player would see or do: tint colours, drawn alpha, fill sizes,
 * values and the calls to their listeners. A test builds a widget from boxes, changes it by code
 * or by pointer, and reads the result. Some changes show at once, while others, such as those to a
 * CanvasGroup, need Frames(1) before the check. The last test reads a DrawList directly and sends
 * no pointer events.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

namespace {

class WidgetsTest : public uitest::UiFixture {};

TEST_F(WidgetsTest, ButtonShowsPressedOnlyWhileThePressIsOverIt) {
  Object* o = Box("b", {0, 0}, {100, 100});
  auto* b = o->AddComponent<Button>();
  auto* img = o->GetComponent<Image>();
  Frames(1);
  Press({0, 0});
  EXPECT_EQ(img->stateColor, b->colors.pressed);
  MoveTo({300, 0});
  EXPECT_EQ(img->stateColor, b->colors.normal);
  MoveTo({10, 0});
  EXPECT_EQ(img->stateColor, b->colors.pressed);
  Release({10, 0});
  EXPECT_EQ(img->stateColor, b->colors.normal);
  // No frame runs before the check below: SetInteractable updates the tint at once.
  b->SetInteractable(false);
  EXPECT_EQ(img->stateColor, b->colors.disabled);
  // Game code keeps its own colour: the state only tints it.
  EXPECT_EQ(img->color, (Color{1, 1, 1, 1}));
}

// Nothing polls the look: each thing it depends on marks it, and the next
// frame shows it.
TEST_F(WidgetsTest, ButtonLookFollowsEveryGroupChangeAboveIt) {
  Object* outer = Root("outer");
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  Object* inner = outer->CreateChild("inner");
  Object* o = Box("b", {0, 0}, {100, 100}, inner);
  auto* b = o->AddComponent<Button>();
  b->colors.normal = {0.5f, 0.5f, 0.5f, 1};  // set after it was enabled: its first frame shows it
  auto* img = o->GetComponent<Image>();
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.normal);

  outerGroup->interactable = false;
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.disabled);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  // inner's group is interactable and cuts the button off from outer's, so the button wakes up.
  innerGroup->ignoreParentGroups = true;
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.normal);
  // A disabled group counts as absent, so outer's group reaches the button again.
  innerGroup->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.disabled);
  o->SetParent(nullptr);  // out from under the inert group
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.normal);
  o->SetParent(outer);
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.disabled);

  // A change of its own colours after that waits for a mark.
  b->colors.disabled = {0, 0, 1, 1};
  Frames(1);
  // This is the disabled colour from before the write above: a plain write to colors marks
  // nothing.
  EXPECT_EQ(img->stateColor, (Color{0.78f, 0.78f, 0.78f, 0.5f}));
  b->MarkLookChanged();
  Frames(1);
  EXPECT_EQ(img->stateColor, b->colors.disabled);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndReportsChanges) {
  Object* o = Box("t", {0, 0}, {100, 100});
  Object* mark = Box("mark", {0, 0}, {40, 40}, o);
  auto* t = o->AddComponent<Toggle>();
  t->graphic = mark->GetComponent<Image>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Frames(1);
  EXPECT_EQ(mark->GetComponent<Image>()->DrawColor().a, 0);
  Tap({0, 0});
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(mark->GetComponent<Image>()->DrawColor().a, 1);
  t->SetIsOn(true);  // no change, no call
  t->SetIsOnWithoutNotify(false);
  Tap({0, 0});
  t->SetInteractable(false);
  Tap({0, 0});
  // The two taps that switch it on are reported. SetIsOn(true) changes nothing,
  // SetIsOnWithoutNotify(false) is silent, and the last tap meets a disabled toggle.
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(WidgetsTest, SliderClampsSizesItsFillAndFollowsThePointer) {
  Object* o = Box("s", {0, 0}, {200, 20});
  Object* area = o->CreateChild("area");
  area->transform().size = {200, 20};
  Object* fill = Box("fill", {0, 0}, {0, 20}, area);
  auto* s = o->AddComponent<Slider>();
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(1.7f);
  EXPECT_FLOAT_EQ(s->value(), 1);
  EXPECT_FLOAT_EQ(fill->transform().size.x, 200);
  s->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->transform().size.x, 50);
  // The fill grows from the area's left edge.
  EXPECT_FLOAT_EQ(fill->transform().localPosition.x - fill->transform().pivot.x * 50, -100);
  Press({50, 0});  // three quarters along
  // The area runs from -100 to 100: (50 + 100) / 200 = 0.75.
  EXPECT_NEAR(s->value(), 0.75f, 1e-4);
  Release({50, 0});
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3);
  // Four changes: 1, 0.25, 0.75 by pointer, and 3. The release and the writes to maxValue and
  // wholeNumbers report nothing.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(WidgetsTest, AGaugeInAScrollViewLetsTheDragThrough) {
  Object* view = Box("view", {0, 0}, {300, 100});
  auto* scroll = view->AddComponent<ScrollRect>();
  Object* content = view->CreateChild("content");
  content->transform().size = {900, 100};
  scroll->content = content;
  scroll->vertical = false;
  Object* gauge = Box("gauge", {0, 0}, {200, 20}, content);
  auto* s = gauge->AddComponent<Slider>();
  s->SetInteractable(false);
  Press({0, 0});
  MoveTo({-30, 0});
  MoveTo({-60, 0});
  // Read before the release, which ends the drag. The slider is not interactable and leaves the
  // drag to the view around it.
  EXPECT_TRUE(scroll->dragging());
  Release({-60, 0});
  s->SetInteractable(true);  // a real slider keeps the drag
  Press({0, 0});
  MoveTo({-30, 0});
  MoveTo({-60, 0});
  EXPECT_FALSE(scroll->dragging());
  Release({-60, 0});
}

TEST_F(WidgetsTest, DropdownOpensOnTopAndClosesOnChoiceOrOutside) {
  Object* below = Box("below", {0, -100}, {400, 400});
  int belowClicks = 0;
  below->AddComponent<Button>()->onClick.AddListener([&] { ++belowClicks; });
  Object* o = Box("dd", {0, 100}, {200, 50});
  auto* caption = Box("caption", {0, 0}, {180, 50}, o)->AddComponent<Text>();
  auto* d = o->AddComponent<Dropdown>();
  d->captionText = caption;
  d->itemHeight = 40;
  d->AddOptions({"one", "two", "three"});
  // Drawn after the dropdown: without the list's canvas it would lie on top.
  Box("cover", {0, -30}, {400, 60})->GetComponent<Image>()->color.a = 0.5f;
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  Frames(1);
  EXPECT_EQ(caption->text, "one");

  Tap({0, 100});
  ASSERT_TRUE(d->isExpanded());
  // Items hang below the dropdown, 40 high: "three" is centred at 75 - 100.
  Tap({0, 75 - 100});
  // The dropdown's bottom is at 100 - 25 = 75, so the third item spans 75 - 80 to 75 - 120, that
  // is -5 to -45. The cover spans 0 to -60, so the tap reaches the item only if the list lies
  // above the cover.
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(caption->text, "three");

  Frames(1);
  Tap({0, 100});
  ASSERT_TRUE(d->isExpanded());
  // The point is within the box below, which spans x -200 to 200 and y -300 to 100, so a click
  // would be counted if the tap passed through.
  Tap({180, -250});  // outside the list: closes, touches nothing below
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(belowClicks, 0);
  EXPECT_EQ(seen, (std::vector<int>{2}));
  d->SetValue(7);
  // 7 is past the three options; the value reads 2, the last index.
  EXPECT_EQ(d->value(), 2);
}

TEST_F(WidgetsTest, DrawListCarriesGroupAlphaClipsAndSortingOrder) {
  Object* outer = Root("outer");
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Object* inner = outer->CreateChild("inner");
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  inner->AddComponent<Image>();
  Object* fresh = inner->CreateChild("fresh");
  auto* g = fresh->AddComponent<CanvasGroup>();
  g->alpha = 0.8f;
  g->ignoreParentGroups = true;
  fresh->AddComponent<Image>();
  Object* lifted = Root("lifted");
  lifted->AddComponent<Canvas>()->sortingOrder = 5;
  lifted->AddComponent<Image>();
  Root("last")->AddComponent<Image>();

  DrawList list;
  list.Build(*eng);
  ASSERT_EQ(list.items().size(), 4u);
  // inner's alpha is multiplied with outer's: 0.5 * 0.5 = 0.25. fresh ignores its parents and
  // keeps 0.8.
  EXPECT_FLOAT_EQ(list.items()[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(list.items()[1].alpha, 0.8f);
  // The object named last was created after lifted but comes before it here: sorting order 5 moves
  // lifted to the end of the list, on top of the rest.
  EXPECT_EQ(&list.items()[2].graphic->object(), eng->Find("last"));
  EXPECT_EQ(&list.items()[3].graphic->object(), lifted);
}

}  // namespace
