/*
 * Drives a ScrollRect from two arrow buttons. A press becomes a distance in rows, StartScroll
 * turns that into a normalized target, and a tween feeds MoveRect until it gets there. Update ends
 * a glide when the user drags and sets the arrows again from the position, so nothing else has to
 * report a move.
 */
#include "widgets/VerticalScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Half a layout unit: closer to an end than that counts as at the end.
constexpr float kEndTolerance = 0.5f;
}  // namespace

void VerticalScroll::Start() {
  _scroll = object().GetComponent<engine::ui::ScrollRect>();
  auto wire = [this](engine::Object* arrow, void (VerticalScroll::*fn)()) {
    auto* b = arrow ? arrow->GetComponent<engine::ui::Button>() : nullptr;
    if (!b) return;
    b->onClick.AddListener([self = engine::Ref<VerticalScroll>(this), fn] {
      if (auto* s = self.get()) (s->*fn)();
    });
  };
  wire(upperArrow, &VerticalScroll::ScrollUp);
  wire(lowerArrow, &VerticalScroll::ScrollDown);
  ShowOrHideArrows();
}

float VerticalScroll::ContentSize() {
  // Zero doubles as "not measured yet", so a list filled after Start is still measured at a later
  // press; once found, the height is kept even if the rows change.
  if (std::fabs(_contentSize) < 1e-4f) {
    engine::Object* content = _scroll ? _scroll->content.get() : nullptr;
    engine::Object* first = nullptr;
    for (size_t i = 0; content && i < content->childCount() && !first; ++i)
      if (!content->child(i)->destroyed()) first = content->child(i);
    if (!first)
      engine::Log::Error("VerticalScroll on {}: the list has no row to measure", object().name());
    _contentSize = first ? first->transform().size.y : 0;
  }
  return _contentSize;
}

float VerticalScroll::Hidden() const {
  const engine::Object* content = _scroll ? _scroll->content.get() : nullptr;
  if (!content) return 0;
  // The content is compared with this object's own height, and content shorter than that counts as
  // 0 hidden.
  return std::max(0.0f, content->transform().size.y - object().transform().size.y);
}

void VerticalScroll::ScrollUp() {
  StartScroll(-DIFFPAGE * ContentSize());
}

void VerticalScroll::ScrollDown() {
  StartScroll(DIFFPAGE * ContentSize());
}

void VerticalScroll::StartScroll(float diffAbsPosY) {
  if (!_scroll) return;
  const float hidden = Hidden();
  // Also keeps the division by hidden below from dividing by zero.
  if (hidden <= 0) return;
  const float now = _scroll->verticalNormalizedPosition();
  // How far the list is scrolled down from its top, layout units.
  const float y = (1 - now) * hidden;
  // Here 0 is the top, the reverse of the scroll position, hence 1 - c below. With 400 hidden and
  // rows of 50, a press down from the top gives 100 / 400 = 0.25, so the target is 0.75; from y =
  // 350 it gives 1.125, clamped to 1, the bottom.
  const float c = std::clamp((y + diffAbsPosY) / hidden, 0.0f, 1.0f);
  engine::Log::Debug("VALUE: {}->{}", now, c);
  // A press during a glide starts from where the list is now, not from the old target.
  if (_tween) _tween->Kill();
  _tween = engine::engine().tweens().Value(&object(), now, 1 - c, DELTATIME,
                                           [self = engine::Ref<VerticalScroll>(this)](float v) {
                                             if (auto* s = self.get()) s->MoveRect(v);
                                           });
  _tween->SetEase(engine::Ease::kInOutCubic);
}

void VerticalScroll::MoveRect(float posY) {
  if (_scroll) _scroll->SetVerticalNormalizedPosition(posY);
}

void VerticalScroll::ShowOrHideArrows() {
  const float hidden = Hidden();
  bool up = false, down = false;
  if (_scroll && hidden > 0) {
    const float n = _scroll->verticalNormalizedPosition();
    // With 400 hidden this is 0.00125, so the upper arrow shows below 0.99875. With under half a
    // unit hidden it exceeds 1 and neither arrow shows.
    const float tolerance = kEndTolerance / hidden;
    up = n < 1 - tolerance;
    down = n > tolerance;
  }
  if (upperArrow && upperArrow->activeSelf() != up) upperArrow->SetActive(up);
  if (lowerArrow && lowerArrow->activeSelf() != down) lowerArrow->SetActive(down);
}

void VerticalScroll::Update() {
  // scrolling() is false for a null _tween, so Kill is only reached with a running glide.
  if (_scroll && _scroll->dragging() && scrolling()) _tween->Kill();
  ShowOrHideArrows();
}
