/*
 * Settles a drag on a page and moves the content there. OnEndDrag works out PageIndex and calls
 * movePages, which PageUIController also calls after setting the index itself. movePages updates
 * dots and arrows, then starts a tween whose steps go to OnUpdatePos and whose end unlocks
 * CanMove.
 */
#include "screens/navigation/PageScrollRect.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "screens/navigation/PageUIController.h"
#include "screens/navigation/SceneHolder.h"

void PageScrollRect::Awake() {
  _pageController = object().GetComponent<PageUIController>();
  ScrollRect::Awake();
  _sceneHolder = engine::engine().Find("SceneHolder");
  // A page step is a cell plus its gap: 600 wide with a spacing of 40 gives 640. Without a grid
  // the width stays 0, and OnEndDrag returns before dividing by it.
  if (engine::Object* c = content.get())
    if (auto* grid = c->GetComponent<engine::ui::GridLayoutGroup>())
      _pageWidth = grid->cellSize.x + grid->spacing.x;
}

void PageScrollRect::OnEndDrag(const engine::PointerEvent& e) {
  ScrollRect::OnEndDrag(e);
  StopMovement();
  engine::Object* c = content.get();
  if (!c || _pageWidth <= 0) return;
  // The default rounding mode sends halves to the even page.
  PageIndex =
      static_cast<std::int32_t>(std::nearbyint(c->transform().localPosition.x / _pageWidth));
  // With pages 500 wide, a drag from page 0 released at -200 rounds to 0; a last movement of -5
  // still turns it into -1, the next page.
  if (PageIndex == _prevPageIndex && std::fabs(e.delta.x) >= 1)
    PageIndex += e.delta.x >= 0 ? 1 : -1;
  movePages();
  _prevPageIndex = PageIndex;
}

// PageIndex must be set beforehand. With n = 3 the indexes 0, -1 and -2 get a tween; others leave
// the content where it is.
void PageScrollRect::movePages() {
  CanMove = false;
  const std::int32_t n = PageUIController::PageCount;
  if (PageUIController* ui = _pageController) {
    if (PageIndex < 1 - n) {
    } else if (PageIndex == 0) {
      ui->changeToLeftPageUI();
    } else if (PageIndex == 1 - n) {
      ui->changeToRightPageUI();
    } else if (PageIndex == -2) {
      ui->changeToThirdPageUI();
    } else if (PageIndex == 1) {
    } else {
      ui->changeToMiddlePageUI();
    }
  }
  engine::Object* c = content.get();
  if (c && -n < PageIndex && PageIndex <= 0) {
    engine::Ref<PageScrollRect> self(this);
    auto& tw = engine::engine().tweens();
    tw.Value(&object(), c->transform().localPosition.x, static_cast<float>(PageIndex) * _pageWidth,
             0.5f,
             [self](float v) {
               if (auto* s = self.get()) s->OnUpdatePos(v);
             })
        ->SetEase(engine::Ease::kInOutSine)
        .OnComplete([self] {
          if (auto* s = self.get()) s->finishedAnim();
        });
  } else {
    // No tween will unlock the arrows: a flick past an end must not freeze them.
    CanMove = true;
  }
  auto* holder = _sceneHolder ? _sceneHolder->GetComponent<SceneHolder>() : nullptr;
  // On the sixth page of the Setting screen the pager destroys its own object after 0.5 s, as long
  // as the tween takes.
  if (PageIndex == -5 && holder && holder->scene == SceneHolder::GameScene::Setting) {
    engine::Ref<PageScrollRect> self(this);
    engine::engine().timers().After(object(), 0.5f, [self] {
      if (auto* s = self.get()) s->SetScrollViewActive();
    });
  }
}

void PageScrollRect::OnUpdatePos(float pos) {
  if (engine::Object* c = content.get()) c->transform().localPosition.x = pos;
}

void PageScrollRect::SetScrollViewActive() {
  engine::Destroy(&object());
}
