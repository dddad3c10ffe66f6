/*
 * Connects arrow buttons and page dots to the pager on the same object and keeps them in step by
 * polling it. Start runs SetUp, which attaches the button listeners first and makes the dots at
 * the end of the frame. Taps only ask the pager for a new target; Update reads the page in view
 * each frame and sets arrows, dots and sound from that.
 */
#include "widgets/HorizontalDottedArrow.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "platform/sound/SoundManager.h"
#include "widgets/ScrollRectSnap.h"

namespace {
void Listen(engine::Object* button, HorizontalDottedArrow* self,
            void (HorizontalDottedArrow::*fn)()) {
  auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
  if (!b) return;
  b->onClick.AddListener([ref = engine::Ref<HorizontalDottedArrow>(self), fn] {
    if (auto* s = ref.get()) (s->*fn)();
  });
}
}  // namespace

void HorizontalDottedArrow::Start() {
  StartRoutine(SetUp());
}

engine::Routine HorizontalDottedArrow::SetUp() {
  _snap = object().GetComponent<ScrollRectSnap>();
  _indicatorToggles.clear();
  Listen(previousButton, this, &HorizontalDottedArrow::ScrollToPreviousPage);
  Listen(nextButton, this, &HorizontalDottedArrow::ScrollToNextPage);
  if (_snap) _currentIndex = _snap->GetCurrentHorizontalIndex();
  // Without dots the arrows still work, as their listeners are attached above.
  if (!indicatorTemplate || !indicatorContainer) co_return;
  // The screen sets the page count during this frame.
  co_await engine::WaitForEndOfFrame{};
  if (_snap) InitializeIndicator(_snap->HorizontalPages);
}

void HorizontalDottedArrow::InitializeIndicator(int number) {
  for (int i = 0; i < number; ++i) {
    engine::Object* dot = engine::Instantiate(indicatorTemplate, indicatorContainer);
    auto* t = dot ? dot->GetComponent<engine::ui::Toggle>() : nullptr;
    if (!t) continue;
    t->onValueChanged.AddListener([ref = engine::Ref<HorizontalDottedArrow>(this), i](bool on) {
      if (auto* s = ref.get(); s && on) s->SwitchToPage(i);
    });
    _indicatorToggles.push_back(t);
  }
}

void HorizontalDottedArrow::ScrollToNextPage() {
  // On the last page this asks for one past the end, which SnapHorizontalTo ignores, so no check
  // is needed here.
  if (_snap) _snap->SnapHorizontalTo(_snap->GetCurrentHorizontalIndex() + 1);
}

void HorizontalDottedArrow::ScrollToPreviousPage() {
  if (_snap) _snap->SnapHorizontalTo(_snap->GetCurrentHorizontalIndex() - 1);
}

void HorizontalDottedArrow::SwitchToPage(int page) {
  if (_snap) _snap->SnapHorizontalTo(page);
}

void HorizontalDottedArrow::Update() {
  if (!_snap) return;
  ShowOrHideArrows();
  if (indicatorContainer) ToggleDotsIndicator();
}

void HorizontalDottedArrow::ShowOrHideArrows() {
  const int index = _snap->GetCurrentHorizontalIndex();
  // Comparing pages rather than listening for taps gives drags, keys and the wheel the page sound
  // too.
  if (index != _currentIndex) {
    if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Page);
    _currentIndex = index;
  }
  if (previousButton) previousButton->SetActive(index > 0);
  const bool more = index + 1 < _snap->HorizontalPages;
  if (nextButton) nextButton->SetActive(more);
  if (!more && isLastPageDestroy) {
    engine::Ref<engine::Object> target = destroyTargetObj;
    // Timers that fire after the target is gone get null from the Ref and do nothing.
    engine::engine().timers().After(object(), 0.03f, [target] {
      if (engine::Object* o = target.get()) engine::Destroy(o);
    });
  }
}

void HorizontalDottedArrow::ToggleDotsIndicator() {
  const int index = _snap->GetCurrentHorizontalIndex();
  for (size_t i = 0; i < _indicatorToggles.size(); ++i) {
    const bool current = static_cast<int>(i) == index;
    // Each dot is kept off so that a tap turns it on, the only change the listener acts on. The
    // setter without notification keeps this loop from turning pages itself. The current page's
    // dot is told apart by not being interactable.
    _indicatorToggles[i]->SetIsOnWithoutNotify(false);
    _indicatorToggles[i]->SetInteractable(!current);
  }
}
