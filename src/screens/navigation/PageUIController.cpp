/*
 * Shows the current page with dots and arrows and turns clicks into page moves. Each click sets
 * the pager's PageIndex, stops its scrolling and calls movePages, which calls back here for the
 * look that fits the index.
 */
#include "screens/navigation/PageUIController.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "screens/navigation/PageScrollRect.h"

void PageUIController::Start() {
  // The pager reads the static count, so _pageCount has to be set before this runs.
  PageCount = _pageCount;
  _pageScrollRect = object().GetComponent<PageScrollRect>();
}

void PageUIController::Look(bool left, bool right, size_t dot) {
  if (arrows[0]) arrows[0]->SetActive(left);
  if (arrows[1]) arrows[1]->SetActive(right);
  for (size_t i = 0; i < indicators.size(); ++i)
    if (indicators[i]) indicators[i]->sprite = sprites[i == dot ? 1 : 0];
}

void PageUIController::changeToLeftPageUI() {
  Look(false, true, 0);
}
void PageUIController::changeToMiddlePageUI() {
  Look(true, true, 1);
}
void PageUIController::changeToThirdPageUI() {
  Look(true, true, 2);
}
void PageUIController::changeToRightPageUI() {
  Look(true, false, indicators.empty() ? 0 : indicators.size() - 1);
}

// Unlike the arrows, a jump does not wait for CanMove. The look is applied after movePages and so
// overrides the one chosen there.
void PageUIController::JumpTo(std::int32_t index, void (PageUIController::*look)()) {
  if (!_pageScrollRect) return;
  _pageScrollRect->PageIndex = index;
  _pageScrollRect->StopMovement();
  _pageScrollRect->movePages();
  (this->*look)();
}

void PageUIController::OnClickLeft() {
  JumpTo(0, &PageUIController::changeToLeftPageUI);
}
void PageUIController::OnClickMiddle() {
  JumpTo(-1, &PageUIController::changeToMiddlePageUI);
}
void PageUIController::OnClickThird() {
  JumpTo(-2, &PageUIController::changeToThirdPageUI);
}
void PageUIController::OnClickRight() {
  // Indexes run from 0 down, so with five pages the last is 1 - 5 = -4.
  JumpTo(1 - PageCount, &PageUIController::changeToRightPageUI);
}

void PageUIController::OnClickLeftArrow() {
  if (!_pageScrollRect || !_pageScrollRect->CanMove) return;
  if (_pageScrollRect->PageIndex < 0) {
    _pageScrollRect->PageIndex += 1;
    // Holds only briefly: movePages below picks the look again from the new index.
    changeToRightPageUI();
  }
  _pageScrollRect->StopMovement();
  _pageScrollRect->movePages();
}

void PageUIController::OnClickRightArrow() {
  if (!_pageScrollRect || !_pageScrollRect->CanMove) return;
  if (_pageScrollRect->PageIndex > -PageCount) {
    _pageScrollRect->PageIndex -= 1;
    changeToMiddlePageUI();
  }
  _pageScrollRect->StopMovement();
  _pageScrollRect->movePages();
}
