/*
 * Turns a scroll view into a pager by easing it toward a target position. The end of a drag, a key
 * or wheel turn and the SnapTo calls only set _targetPosition; Update does the gliding and stands
 * aside during a drag. The page in view is not stored but worked out from the position and the
 * place where the last drag began.
 */
#include "widgets/ScrollRectSnap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"

namespace {
// Enabled pagers, the last enabled last: the arrow keys go to it.
std::vector<ScrollRectSnap*>& Enabled() {
  static std::vector<ScrollRectSnap*> list;
  return list;
}
}  // namespace

ScrollRectSnap::ScrollRectSnap() {
  // The wheel turns pages here, it does not scroll.
  scrollSensitivity = 0;
}

int ScrollRectSnap::GetCurrentPageNumber(float p, float b, int n) const {
  // With 3 pages and swipeWidth 0.3, a drag from 0 to 0.16 gives floor(0.32 + 0.7) = 1, the next
  // page, while 0.14 gives floor(0.98) = 0. Back from 0.5 to 0.34 gives floor(0.68 + 0.3) = 0.
  const float bias = p > b ? 1 - swipeWidth : swipeWidth;
  return static_cast<int>(std::floor(static_cast<float>(n - 1) * p + bias));
}

int ScrollRectSnap::GetCurrentHorizontalIndex() const {
  return GetCurrentPageNumber(horizontalNormalizedPosition(), _beginDragPosition.x,
                              HorizontalPages);
}

int ScrollRectSnap::GetCurrentVerticalIndex() const {
  return GetCurrentPageNumber(verticalNormalizedPosition(), _beginDragPosition.y, VerticalPages);
}

engine::Vec2 ScrollRectSnap::GetSnapPosition() const {
  engine::Vec2 p = normalizedPosition();
  // An axis with one page keeps its position, as pages - 1 would divide by zero.
  if (horizontal && HorizontalPages > 1)
    p.x = static_cast<float>(GetCurrentHorizontalIndex()) / static_cast<float>(HorizontalPages - 1);
  if (vertical && VerticalPages > 1)
    p.y = static_cast<float>(GetCurrentVerticalIndex()) / static_cast<float>(VerticalPages - 1);
  return p;
}

float ScrollRectSnap::GetTargetSnapPosition(int page, int pages) {
  return static_cast<float>(page) / static_cast<float>(pages - 1);
}

void ScrollRectSnap::SnapHorizontalTo(int page) {
  if (page < 0 || page >= HorizontalPages) return;
  // One page: the only place is the start.
  _targetPosition.x = HorizontalPages > 1 ? GetTargetSnapPosition(page, HorizontalPages) : 0;
}

void ScrollRectSnap::SnapVerticalTo(int page) {
  if (page < 0 || page >= VerticalPages) return;
  _targetPosition.y = VerticalPages > 1 ? GetTargetSnapPosition(page, VerticalPages) : 0;
}

// On creation rather than at the first frame: a page asked for before then must stick.
void ScrollRectSnap::Awake() {
  // The content's pivot serves as the opening position, and has to be applied before the target is
  // derived from it.
  if (engine::Object* c = content.get()) SetNormalizedPosition(c->transform().pivot);
  _targetPosition = GetSnapPosition();
}

void ScrollRectSnap::OnEnable() {
  Enabled().push_back(this);
}

void ScrollRectSnap::OnDisable() {
  // Once this pager has left the list, the arrow keys fall to the one enabled before it.
  std::erase(Enabled(), this);
  ScrollRect::OnDisable();
}

void ScrollRectSnap::OnBeginDrag(const engine::PointerEvent& e) {
  ScrollRect::OnBeginDrag(e);
  _beginDragPosition = normalizedPosition();
  _isDrag = true;
}

void ScrollRectSnap::OnEndDrag(const engine::PointerEvent& e) {
  ScrollRect::OnEndDrag(e);
  _targetPosition = GetSnapPosition();
  _isDrag = false;
}

int ScrollRectSnap::TargetPage(float target, int pages) const {
  // Rounding absorbs float error: a target a hair under 1/3 with 4 pages still counts as page 1.
  return pages > 1 ? static_cast<int>(std::lround(target * static_cast<float>(pages - 1))) : 0;
}

void ScrollRectSnap::TurnPages() {
  auto& input = engine::engine().input();
  int step = 0;
  if (!Enabled().empty() && Enabled().back() == this)
    step += input.FrameArrow() > 0 ? 1 : input.FrameArrow() < 0 ? -1 : 0;
  const engine::Vec2 wheel = FrameWheelOverView();
  if (horizontal) {
    // Wheel down or to the right: the next page.
    const float w = wheel.x - wheel.y;
    step += w > 0 ? 1 : w < 0 ? -1 : 0;
    // Counting from the target, not the page in view, lets quick turns add up during a glide. Only
    // the sign of step counts, so key and wheel together turn one page, and opposite ones cancel
    // out.
    if (step != 0)
      SnapHorizontalTo(TargetPage(_targetPosition.x, HorizontalPages) + (step > 0 ? 1 : -1));
  } else if (vertical && wheel.y != 0) {
    SnapVerticalTo(TargetPage(_targetPosition.y, VerticalPages) + (wheel.y > 0 ? 1 : -1));
  }
}

void ScrollRectSnap::Update() {
  ScrollRect::Update();
  if (_isDrag) return;
  TurnPages();
  const engine::Vec2 now = normalizedPosition();
  const engine::Vec2 d = _targetPosition - now;
  if (std::fabs(d.x) < 1e-5f && std::fabs(d.y) < 1e-5f) return;
  // Covers a share of the remaining way: smooth 10 at 0.02 s gives 0.2, so a gap of 0.5 shrinks to
  // 0.4, then 0.32. The cap at 1 keeps a long frame from overshooting.
  const float k = std::min(1.0f, smooth * engine::engine().time().deltaTime);
  SetNormalizedPosition(now + d * k);
}
