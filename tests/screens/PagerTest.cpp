// The two pagers: the page-index pager of the navigation with its dots and
// arrows, and the snap pager the screens use, with wheel and arrow keys.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleTouchArea.h"
#include "screens/navigation/PageScrollRect.h"
#include "screens/navigation/PageUIController.h"
#include "widgets/ScrollRectSnap.h"

namespace {

using engine::Object;

// Builds each pager from code as a small object tree, lets a frame pass and hands the component to
// the test, which then moves it by drag events, clicks, wheel or keys. The two pagers count
// differently: PageScrollRect numbers pages downwards, so the third page is index -2, while
// ScrollRectSnap has page numbers from 0 and a target between 0 and 1.
class PagerTest : public enginetest::EngineFixture {
 protected:
  // At 45 frames a second, 24 frames are about 0.53 s, just past a 0.5 s move, and 90 frames are 2
  // s.
  void Frames(int n) { EngineFixture::Frames(n, 1.0f / 45); }

  // Four pages of 100 in a view of 100; the dots and arrows of the controller.
  PageScrollRect* MakePageScrollRect() {
    Object* o = eng->Instantiate([] {
      auto view = Object::Create("Pager");
      view->transform().size = {100, 100};
      // Content positions count from the view's left edge.
      view->transform().pivot = {0, 0.5f};
      Object* content = view->CreateChild("Content");
      content->transform().size = {400, 100};
      // With both pivots on the left edge, page n is in view when the content's x is -100 * n.
      content->transform().pivot = {0, 0.5f};
      content->AddComponent<engine::ui::GridLayoutGroup>()->cellSize = {100, 100};
      auto* ui = view->AddComponent<PageUIController>();
      ui->_pageCount = 4;
      // Left has to land in slot 0 and Right in slot 1, since Look reports the arrows in that
      // order.
      for (const char* name : {"Left", "Right"})
        ui->arrows[name[0] == 'L' ? 0 : 1] = view->CreateChild(name);
      for (int i = 0; i < 4; ++i)
        ui->indicators.push_back(view->CreateChild("Dot")->AddComponent<engine::ui::Image>());
      // Slot 1 is the lit dot; Look recognises it by the sprite's path.
      ui->sprites = {engine::Sprite::Load("Textures/ui/dot_off"),
                     engine::Sprite::Load("Textures/ui/dot_on")};
      view->AddComponent<PageScrollRect>()->content = content;
      return view;
    });
    Frames(1);
    return o->GetComponent<PageScrollRect>();
  }
  Object* Content(PageScrollRect* p) { return p->content.get(); }
  PageUIController* Ui(PageScrollRect* p) { return p->object().GetComponent<PageUIController>(); }
  // Which dot is lit, and whether each arrow shows.
  std::tuple<int, bool, bool> Look(PageScrollRect* p) {
    PageUIController* ui = Ui(p);
    // Stays -1 when no dot carries the lit sprite.
    int lit = -1;
    for (size_t i = 0; i < ui->indicators.size(); ++i)
      if (ui->indicators[i]->sprite.path == ui->sprites[1].path) lit = static_cast<int>(i);
    return {lit, ui->arrows[0]->activeSelf(), ui->arrows[1]->activeSelf()};
  }

  // Three pages of 100 in a view of 100, horizontal only.
  ScrollRectSnap* MakeSnap(int pages = 3) {
    Object* o = eng->Instantiate([pages] {
      auto view = Object::Create("Snap");
      view->transform().size = {100, 100};
      Object* content = view->CreateChild("Content");
      // Three pages are 300 wide in a view of 100, which leaves 200 to scroll: one page is 0.5 of
      // the normalized range.
      content->transform().size = {100.0f * static_cast<float>(pages), 100};
      content->transform().pivot = {0, 0.5f};
      // The view's pivot is left alone here, so its left edge is at -50 and the content starts
      // flush with it.
      content->transform().localPosition = {-50, 0, 0};
      auto* snap = view->AddComponent<ScrollRectSnap>();
      snap->content = content;
      snap->vertical = false;
      snap->inertia = false;
      snap->HorizontalPages = pages;
      return view;
    });
    Frames(1);
    return o->GetComponent<ScrollRectSnap>();
  }
};

TEST_F(PagerTest, ADragEndsOnTheNearestPageOrOneOnWhenFlicked) {
  struct Case {
    float pagesLeft, lastMove;
    int index;
  };
  // The last move counts as a flick at 2 or 3 units but not at 0.5. A flick adds its direction
  // when the nearest page is still the old one: 0.4 page with -3 goes from 0 to -1. At 0.6 page
  // the nearest is already -1, and the flick of 3 does not change it. The last case runs past the
  // first page, to 1.
  const Case cases[] = {
      {0.4f, -3, -1}, {0.4f, -0.5f, 0}, {0.6f, -0.5f, -1}, {0.6f, 3, -1}, {0.3f, 2, 1}};
  for (const Case& c : cases) {
    PageScrollRect* p = MakePageScrollRect();
    ASSERT_EQ(p->pageWidth(), 100);
    Content(p)->transform().localPosition.x = -100 * c.pagesLeft;
    engine::PointerEvent end;
    end.delta = {c.lastMove, 0};
    p->OnEndDrag(end);
    EXPECT_EQ(p->PageIndex, c.index) << c.pagesLeft << " page, last move " << c.lastMove;
    // The old index follows at once, so the next drag is measured from the page just chosen.
    EXPECT_EQ(p->prevPageIndex(), c.index);
    // Each case needs a new pager that starts on page 0, as the result depends on the page before
    // the drag.
    engine::Destroy(&p->object());
  }
}

TEST_F(PagerTest, AMoveTweensToItsPageAndLocksTheArrowsUntilThere) {
  PageScrollRect* p = MakePageScrollRect();
  Ui(p)->OnClickRightArrow();
  EXPECT_EQ(p->PageIndex, -1);
  EXPECT_FALSE(p->CanMove);
  Ui(p)->OnClickRightArrow();  // locked: ignored
  EXPECT_EQ(p->PageIndex, -1);
  Frames(24);  // 0.5 s
  EXPECT_TRUE(p->CanMove);
  EXPECT_FLOAT_EQ(Content(p)->transform().localPosition.x, -100);
  EXPECT_EQ(Look(p), std::make_tuple(1, true, true));
}

TEST_F(PagerTest, DotsAndArrowsFollowThePageOfFour) {
  PageScrollRect* p = MakePageScrollRect();
  // OnClickLeft, OnClickThird and OnClickRight go to a fixed page (0, 2 and 3) instead of
  // stepping. They take effect here with no frames between them, so a running move does not hold
  // them back as it does the arrows.
  Ui(p)->OnClickLeft();
  EXPECT_EQ(Look(p), std::make_tuple(0, false, true)) << "first page: no left arrow";
  Ui(p)->OnClickThird();
  EXPECT_EQ(Look(p), std::make_tuple(2, true, true));
  Ui(p)->OnClickRight();
  EXPECT_EQ(p->PageIndex, -3);
  EXPECT_EQ(Look(p), std::make_tuple(3, true, false)) << "last page: no right arrow";
  // The arrow below would be ignored while the move to the last page is still running.
  Frames(24);
  Ui(p)->OnClickLeftArrow();
  EXPECT_EQ(p->PageIndex, -2);
  EXPECT_EQ(Look(p), std::make_tuple(2, true, true)) << "the move's look replaces the arrow's";
}

TEST_F(PagerTest, AFlickPastAnEndMovesNothingAndKeepsTheArrowsAlive) {
  PageScrollRect* p = MakePageScrollRect();
  engine::PointerEvent flick;
  flick.delta = {5, 0};  // to the right on the first page
  // The index goes to 1, where there is no page. No move may start for it: the arrows would stay
  // locked if CanMove were cleared with no tween to set it again.
  p->OnEndDrag(flick);
  EXPECT_EQ(p->PageIndex, 1);
  EXPECT_FLOAT_EQ(Content(p)->transform().localPosition.x, 0);
  EXPECT_TRUE(p->CanMove);
  // The step counts from the index 1, so it comes back to 0, the page already in view.
  Ui(p)->OnClickRightArrow();
  EXPECT_EQ(p->PageIndex, 0);
}

TEST_F(PagerTest, SnapPageUnderADragDependsOnItsDirection) {
  ScrollRectSnap* s = MakeSnap();
  struct Case {
    float position, begin;
    int page;
  };
  // With three pages a position times 2 is the page: 0.64 is 1.28 and stays on 1, 0.66 is 1.32 and
  // turns to 2. Going back, 0.72 stays and 0.68 turns. So the turn comes between 0.28 and 0.32 of
  // a page from the start, in either direction. Past the ends the result is not clamped: 3 and -1
  // come back as they are.
  const Case cases[] = {{0.64f, 0.5f, 1}, {0.66f, 0.5f, 2}, {0.36f, 0.5f, 1}, {0.34f, 0.5f, 0},
                        {0.5f, 0.5f, 1},  {1.2f, 1.0f, 3},  {-0.2f, 0.0f, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(s->GetCurrentPageNumber(c.position, c.begin, 3), c.page)
        << c.position << " from " << c.begin;
}

TEST_F(PagerTest, SnapRequestsOutsideThePagesAreIgnored) {
  ScrollRectSnap* s = MakeSnap();
  s->SnapHorizontalTo(2);
  // Page 2 of 0 to 2 is 2 / (3 - 1) = 1, the right end.
  EXPECT_FLOAT_EQ(s->targetPosition().x, 1);
  s->SnapHorizontalTo(-1);
  s->SnapHorizontalTo(3);
  EXPECT_FLOAT_EQ(s->targetPosition().x, 1);
  Frames(90);
  EXPECT_NEAR(s->horizontalNormalizedPosition(), 1, 1e-3) << "the glide reaches the target";

  // With a single page there is no distance between pages, and index / (pages - 1) would be 0 / 0.
  // The target must still be a plain 0; a NaN would fail the comparison.
  ScrollRectSnap* one = MakeSnap(1);
  one->HorizontalPages = 1;
  one->SnapHorizontalTo(0);
  EXPECT_EQ(one->targetPosition().x, 0);
}

TEST_F(PagerTest, WheelAndArrowKeysTurnOnePage) {
  ScrollRectSnap* s = MakeSnap();
  eng->input().QueueWheel({{0, 0}, {0, -1}});  // wheel down over the view
  Frames(1);
  EXPECT_FLOAT_EQ(s->targetPosition().x, 0.5f);
  // The view reaches from -50 to 50, so x = 400 is well outside it.
  eng->input().QueueWheel({{400, 0}, {0, -1}});  // elsewhere: not this pager's
  Frames(1);
  EXPECT_FLOAT_EQ(s->targetPosition().x, 0.5f);
  eng->input().PressArrow(1);
  Frames(1);
  EXPECT_FLOAT_EQ(s->targetPosition().x, 1.0f);
  // Two presses in the same frame count once: from 1.0 the target goes to 0.5, not to 0.
  eng->input().PressArrow(-1);
  eng->input().PressArrow(-1);
  Frames(1);
  EXPECT_FLOAT_EQ(s->targetPosition().x, 0.5f) << "one page a frame";
}

// The way a finger does it: pointer events routed to the pager.
TEST_F(PagerTest, AFingerDragTurnsTheSnapPager) {
  ScrollRectSnap* s = MakeSnap();
  // Nothing else in this tree can be hit by a pointer, so without the touch area the router would
  // find no target for the finger.
  s->object().AddComponent<engine::ui::InvisibleTouchArea>()->raycastTarget = true;
  engine::ui::EventRouter router(*eng);
  using K = engine::RawPointer::Kind;
  // The drag starts where the finger passes the threshold: 40 units, 0.4 page.
  for (const auto& [kind, x] :
       {std::pair{K::kDown, 30.0f}, {K::kMove, 10.0f}, {K::kMove, -30.0f}, {K::kUp, -30.0f}}) {
    // One event a frame, so that each is handled before the next one comes.
    eng->input().QueuePointer({kind, 0, {x, 0}});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(s->targetPosition().x, 0.5f) << "0.4 of a page on: the next page";
  Frames(90);
  EXPECT_NEAR(s->horizontalNormalizedPosition(), 0.5f, 1e-3);
}

TEST_F(PagerTest, TheWheelScrollsAPlainListWithinItsEnds) {
  Object* o = eng->Instantiate([] {
    auto view = Object::Create("List");
    view->transform().size = {100, 100};
    Object* content = view->CreateChild("Content");
    content->transform().size = {100, 300};
    content->transform().pivot = {0.5f, 1};
    // The content hangs from its top edge, and 50 is the top of the view. It can rise by 200, to y
    // = 250, before its bottom edge meets the view's.
    content->transform().localPosition = {0, 50, 0};
    auto* list = view->AddComponent<engine::ui::ScrollRect>();
    list->horizontal = false;
    list->content = content;
    return view;
  });
  auto* list = o->GetComponent<engine::ui::ScrollRect>();
  Frames(1);
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4) << "at the top";
  eng->input().QueueWheel({{0, 0}, {0, -2}});  // two notches down
  Frames(1);
  EXPECT_NEAR(list->content->transform().localPosition.y, 50 + 2 * list->scrollSensitivity, 1e-3);
  // Together with the two above this makes 17 notches, enough for the 200 units as long as
  // scrollSensitivity is about 12 or more.
  for (int i = 0; i < 5; ++i) {
    eng->input().QueueWheel({{0, 0}, {0, -3}});
    Frames(1);
  }
  EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-4) << "stops at the bottom";
}

}  // namespace
