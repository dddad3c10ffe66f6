// The arrows of a vertical list: two rows a press, within the list's ends,
// each arrow shown only where there is more to see.

#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "widgets/VerticalScroll.h"

namespace {

// Builds a clamped vertical list by hand and checks how its arrows move it and when they show.
// Build() must run before the other helpers, as it fills the pointers they use. Press() clicks an
// arrow, Frames() lets the glide run, and position() and shown() read the outcome. Position 1 is
// the top of the list and 0 the bottom.
class VerticalScrollTest : public enginetest::EngineFixture {
 protected:
  // A container 600 high over a content of `rows` rows 100 high, at its top.
  void Build(int rows) {
    list = Root("List");
    list->transform().size = {400, 600};
    scroll = list->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ui::ScrollRect::MovementType::kClamped;
    content = list->CreateChild("Content");
    content->transform().pivot = {0.5f, 1};
    // With the pivot at its top edge, the content starts at y 300, half the container's height.
    // Scrolling down raises y.
    content->transform().localPosition = {0, 300, 0};
    content->transform().size = {400, 100.0f * rows};
    scroll->content = content;
    for (int i = 0; i < rows; ++i) {
      engine::Object* row = content->CreateChild("Row");
      row->transform().size = {400, 100};
      // Row centres lie half a row below their top edges: -50, -150, -250.
      row->transform().localPosition = {0, -50.0f - 100.0f * i, 0};
    }
    auto arrow = [&](const char* name) {
      engine::Object* a = list->CreateChild(name);
      a->transform().size = {60, 40};
      a->AddComponent<engine::ui::Image>()->raycastTarget = true;
      a->AddComponent<engine::ui::Button>();
      return a;
    };
    vs = list->AddComponent<VerticalScroll>();
    vs->upperArrow = arrow("UpperArrow");
    vs->lowerArrow = arrow("LowerArrow");
    // The arrows are assigned before this first frame, and the tests read their state straight
    // after it.
    Frames(1, 1.0f / 45);
  }
  // Calls the button directly, so an arrow that is hidden can be pressed too.
  void Press(engine::Object* arrow) {
    arrow->GetComponent<engine::ui::Button>()->OnPointerClick(engine::PointerEvent{});
  }
  float position() const { return scroll->verticalNormalizedPosition(); }
  // The arrows shown: (upper, lower).
  std::pair<bool, bool> shown() const {
    return {vs->upperArrow->activeSelf(), vs->lowerArrow->activeSelf()};
  }

  engine::Object* list = nullptr;
  engine::Object* content = nullptr;
  engine::ui::ScrollRect* scroll = nullptr;
  VerticalScroll* vs = nullptr;
};

TEST_F(VerticalScrollTest, TwoRowsAPressWithinTheEndsAndArrowsOnlyWhereThereIsMore) {
  engine::LogCapture log;
  Build(10);  // 1000 in 600: 400 hidden
  EXPECT_FLOAT_EQ(vs->ContentSize(), 100);
  EXPECT_FLOAT_EQ(position(), 1);
  EXPECT_EQ(shown(), std::make_pair(false, true)) << "at the top only the way down";

  Press(vs->lowerArrow);
  // Four frames are about 0.09 s, still mid-glide; the six after them bring it to about 0.22 s,
  // past the end.
  Frames(4, 1.0f / 45);
  EXPECT_GT(position(), 0.5f) << "it glides over 0.2 s";
  EXPECT_LT(position(), 1.0f);
  Frames(6, 1.0f / 45);
  EXPECT_NEAR(position(), 0.5f, 1e-4) << "1 - 200 / 400";
  EXPECT_NEAR(content->transform().localPosition.y, 300 + 200, 0.01);
  EXPECT_TRUE(log.Contains("VALUE: 1->0.5"));
  EXPECT_EQ(shown(), std::make_pair(true, true));

  Press(vs->lowerArrow);
  Frames(10, 1.0f / 45);
  EXPECT_NEAR(position(), 0.0f, 1e-4);
  EXPECT_EQ(shown(), std::make_pair(true, false)) << "at the bottom only the way up";
  // The position is already 0, so another 200 down must not carry it below.
  Press(vs->lowerArrow);  // nothing further to go: clamped at the end
  Frames(10, 1.0f / 45);
  EXPECT_NEAR(position(), 0.0f, 1e-4);

  Press(vs->upperArrow);
  Frames(10, 1.0f / 45);
  EXPECT_NEAR(position(), 0.5f, 1e-4);
}

TEST_F(VerticalScrollTest, AListThatFitsShowsNoArrow) {
  // Six rows fill the 600 exactly, the edge case with nothing hidden, and three leave half of it
  // empty.
  for (int rows : {6, 3}) {
    SCOPED_TRACE(rows);
    Build(rows);
    EXPECT_EQ(shown(), std::make_pair(false, false));
    Press(vs->lowerArrow);
    Frames(10, 1.0f / 45);
    EXPECT_NEAR(content->transform().localPosition.y, 300, 0.01) << "nothing moves";
    // Each round builds its own "List", so the old one is destroyed and given a frame to go.
    engine::Destroy(list);
    Frames(1);
  }
}

}  // namespace
