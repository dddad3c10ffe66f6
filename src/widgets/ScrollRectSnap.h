#pragma once
// A scroll view that pages: after a drag it glides to the page under the
// view, or on to the next page once the drag has covered swipeWidth of a
// page. Positions are normalized: page k of n sits at k / (n - 1).
// Programmatic moves only set the target; the per-frame glide does the rest.
// The wheel over the view and the arrow keys (for the pager enabled last)
// turn one page.

#include "engine/ui/ScrollRect.h"

class ScrollRectSnap : public engine::ui::ScrollRect {
 public:
  ScrollRectSnap();

  int HorizontalPages = 3;
  int VerticalPages = 3;
  float smooth = 10;  // pull toward the target, per second
  float swipeWidth = 0.3f;

  // floor((pages - 1) * position + bias), bias 1 - swipeWidth when the view
  // moved toward higher positions since the drag began, else swipeWidth. Not clamped.
  int GetCurrentPageNumber(float normalizedPosition, float beginDragPosition, int pages) const;
  int GetCurrentHorizontalIndex() const;
  int GetCurrentVerticalIndex() const;
  // The current position with each paged axis snapped to its page.
  engine::Vec2 GetSnapPosition() const;
  static float GetTargetSnapPosition(int page, int pages);
  // Pages outside 0 .. pages - 1 are ignored.
  void SnapHorizontalTo(int page);
  void SnapVerticalTo(int page);

  engine::Vec2 targetPosition() const { return _targetPosition; }
  bool isDrag() const { return _isDrag; }

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The page the target lies on, for turns by key and wheel.
  int TargetPage(float target, int pages) const;
  void TurnPages();

  engine::Vec2 _targetPosition;
  bool _isDrag = false;
  engine::Vec2 _beginDragPosition;
};
