#pragma once
// A horizontal pager of equal pages laid out by the content's grid. Page k
// (from 0) has index -k and sits at content position -k * page width (the
// view pivoted at its left edge, the content at its own left edge). A drag
// ends on the nearest page, or one page on when it stayed within half a page
// but its last movement was a flick; moves tween over 0.5 s.

#include <cstdint>

#include "engine/ui/ScrollRect.h"

class PageUIController;

class PageScrollRect : public engine::ui::ScrollRect {
 public:
  std::int32_t PageIndex = 0;
  bool CanMove = true;  // false while a move's tween runs; the arrows wait for it

  void movePages();
  void OnUpdatePos(float pos);
  void finishedAnim() { CanMove = true; }
  void SetScrollViewActive();
  float pageWidth() const { return _pageWidth; }
  std::int32_t prevPageIndex() const { return _prevPageIndex; }

  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;

 private:
  float _pageWidth = 0;
  std::int32_t _prevPageIndex = 0;
  PageUIController* _pageController = nullptr;
  engine::Ref<engine::Object> _sceneHolder;
};
