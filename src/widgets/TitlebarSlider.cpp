/*
 * Moves a bar along x by tweening its local position between two points worked out from its own
 * width. Input on its CanvasGroup is off from Awake, comes on when a slide in ends and goes off as
 * a slide out begins, whose end fires OnSlideOut.
 */
#include "widgets/TitlebarSlider.h"

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace Vesk {

// For a width of 640 this gives -640 and ShowPos 0: the two always lie one width apart.
float TitlebarSlider::HidePos() const {
  return -0.5f * transform().size.x - 320;
}
float TitlebarSlider::ShowPos() const {
  return 0.5f * transform().size.x - 320;
}

void TitlebarSlider::Awake() {
  _group = object().GetComponent<engine::ui::CanvasGroup>();
  if (!_group) _group = object().AddComponent<engine::ui::CanvasGroup>();
  _group->interactable = false;
  UpdateXPosition(HidePos());
}

void TitlebarSlider::UpdateXPosition(float pos) {
  transform().localPosition.x = pos;
}

void TitlebarSlider::EnableInteractable() {
  if (_group) _group->interactable = true;
}

void TitlebarSlider::Slide(float from, float to, void (TitlebarSlider::*done)()) {
  auto& tw = engine::engine().tweens();
  // Two tweens left running would both write x.
  tw.Kill(object());
  engine::Ref<TitlebarSlider> self(this);
  tw.Value(&object(), from, to, SLIDE_ANIMATION_TIME,
           [self](float v) {
             if (auto* s = self.get()) s->UpdateXPosition(v);
           })
      ->SetEase(engine::Ease::kLinear)
      .OnComplete([self, done] {
        if (auto* s = self.get()) (s->*done)();
      });
}

void TitlebarSlider::SlideIn() {
  Slide(HidePos(), ShowPos(), &TitlebarSlider::EnableInteractable);
}

void TitlebarSlider::SlideOut() {
  if (_group) _group->interactable = false;
  Slide(ShowPos(), HidePos(), &TitlebarSlider::InvokeSlideOutCallbacks);
}

}  // namespace Vesk
