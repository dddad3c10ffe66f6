/*
 * Checks where the grid and row layout groups put their children. The first three tests build a
 * parent with WithChildren, set the group's fields, call SetLayout directly and compare positions
 * worked out by hand; the last one relies on DrawList::Build to run the layout. Parents with the
 * default pivot have their origin in the centre, so positions run from minus half to plus half the
 * size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

class LayoutTest : public uitest::UiFixture {
 protected:
  // Centre of each child in the parent's space.
  std::vector<Vec2> Centres(Object* parent) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < parent->childCount(); ++i) {
      const Transform& t = parent->child(i)->transform();
      // Inactive children are left out, so the result can be shorter than childCount().
      if (!parent->child(i)->activeSelf()) continue;
      // localPosition is the pivot point, so the centre lies (0.5 - pivot) * size away: for pivot
      // {0.25, 0.75} and size 100 that is 25 right and 25 down.
      out.push_back({t.localPosition.x + (0.5f - t.pivot.x) * t.size.x,
                     t.localPosition.y + (0.5f - t.pivot.y) * t.size.y});
    }
    return out;
  }
  Object* WithChildren(const std::string& name, Vec2 size, int n, Vec2 childSize = {10, 10}) {
    Object* o = Root(name);
    o->transform().size = size;
    for (int i = 0; i < n; ++i) {
      Object* c = o->CreateChild("c" + std::to_string(i));
      c->transform().size = childSize;
      c->transform().pivot = {0.25f, 0.75f};  // layouts place by rectangle, whatever the pivot
    }
    return o;
  }
};

TEST_F(LayoutTest, GridFillsFromItsStartCorner) {
  using Corner = GridLayoutGroup::Corner;
  using Axis = GridLayoutGroup::Axis;
  const struct {
    Corner corner;
    Axis axis;
    std::vector<Vec2> centres;
  } cases[] = {
      // 300 x 200 grid of 100 x 100 cells: 3 columns, 2 rows; five children.
      {Corner::kUpperLeft,
       Axis::kHorizontal,
       {{-100, 50}, {0, 50}, {100, 50}, {-100, -50}, {0, -50}}},
      {Corner::kUpperRight,
       Axis::kHorizontal,
       {{100, 50}, {0, 50}, {-100, 50}, {100, -50}, {0, -50}}},
      {Corner::kLowerLeft,
       Axis::kHorizontal,
       {{-100, -50}, {0, -50}, {100, -50}, {-100, 50}, {0, 50}}},
      {Corner::kUpperLeft,
       Axis::kVertical,
       {{-100, 50}, {-100, -50}, {0, 50}, {0, -50}, {100, 50}}},
  };
  int k = 0;
  for (const auto& c : cases) {
    Object* o = WithChildren("grid" + std::to_string(k++), {300, 200}, 5);
    auto* g = o->AddComponent<GridLayoutGroup>();
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    g->SetLayout();
    const auto got = Centres(o);
    ASSERT_EQ(got.size(), c.centres.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.centres[i].x, 0.01f) << k << ":" << i;
      EXPECT_NEAR(got[i].y, c.centres[i].y, 0.01f) << k << ":" << i;
      // The layout also resizes the children, from 10 x 10 to the cell. cellSize is not set in
      // this test, so the default of 100 x 100 is relied on.
      EXPECT_EQ(o->child(i)->transform().size, (Vec2{100, 100}));
    }
  }
}

TEST_F(LayoutTest, GridWithAFixedRowSizesItselfAndSkipsInactiveChildren) {
  Object* o = WithChildren("pages", {10, 100}, 4);
  // With the pivot on the left edge, positions count from there and a growing width extends to the
  // right.
  o->transform().pivot = {0, 0.5f};
  o->child(1)->SetActive(false);
  auto* g = o->AddComponent<GridLayoutGroup>();
  g->cellSize = {200, 100};
  g->spacing = {20, 0};
  g->padding = {5, 5, 0, 0};
  g->constraint = GridLayoutGroup::Constraint::kFixedRowCount;
  g->constraintCount = 1;
  g->fitWidth = true;
  g->SetLayout();
  EXPECT_FLOAT_EQ(o->transform().size.x, 5 + 3 * 200 + 2 * 20 + 5);
  const auto got = Centres(o);
  ASSERT_EQ(got.size(), 3u);
  // Padding 5 plus half a cell gives 105, and each next cell is 200 + 20 further. The inactive
  // child leaves no gap.
  EXPECT_NEAR(got[0].x, 105, 0.01f);
  EXPECT_NEAR(got[1].x, 325, 0.01f);
  EXPECT_NEAR(got[2].x, 545, 0.01f);
}

TEST_F(LayoutTest, RowAlignsItsChildrenWithSpacing) {
  // The row is 3 * 30 + 2 * 6 = 102 wide. Centred it starts at -51, and at the lower right at 100
  // - 4 - 102 = -6.
  const struct {
    TextAnchor anchor;
    float firstLeft;  // left edge of the first child, in the group's space
    float top;        // top edge of the children
  } cases[] = {
      {TextAnchor::kUpperLeft, -100 + 4, 50},
      {TextAnchor::kMiddleCenter, -(3 * 30 + 2 * 6) / 2.0f, 20},
      {TextAnchor::kLowerRight, 100 - 4 - (3 * 30 + 2 * 6), -10},
  };
  int k = 0;
  for (const auto& c : cases) {
    Object* o = WithChildren("row" + std::to_string(k++), {200, 100}, 3, {30, 40});
    auto* h = o->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 6;
    h->padding = {4, 4, 0, 0};
    h->childAlignment = c.anchor;
    h->SetLayout();
    for (size_t i = 0; i < 3; ++i) {
      const Transform& t = o->child(i)->transform();
      // pivot.x * 30 steps back from the pivot to the left edge; the children follow each other at
      // 30 + 6 = 36.
      EXPECT_NEAR(t.localPosition.x - t.pivot.x * 30, c.firstLeft + 36.0f * i, 0.01f) << k;
      EXPECT_NEAR(t.localPosition.y + (1 - t.pivot.y) * 40, c.top, 0.01f) << k;
    }
  }
}

TEST_F(LayoutTest, ChildrenAddedThisFrameArePlacedBeforeTheyAreDrawn) {
  Object* o = WithChildren("late", {300, 100}, 1);
  auto* h = o->AddComponent<HorizontalLayoutGroup>();
  Frames(1);
  Object* added = o->CreateChild("added");
  added->transform().size = {10, 10};
  DrawList list;
  list.Build(*eng);  // what the renderer and the router do each frame
  // -150 is the parent's left edge, 10 the width of the first child and 5 half of the new one,
  // whose pivot is left at its default: -135.
  EXPECT_NEAR(added->transform().localPosition.x, -150 + 10 + 5, 0.01f);
  (void)h;
}

}  // namespace
