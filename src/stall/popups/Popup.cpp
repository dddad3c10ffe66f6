/*
 * Widens the banner from 0.4 to 1.1 at once, while its rise of 210 to the original height starts
 * only after 1.3 s.
 */
#include "stall/popups/Popup.h"

#include "engine/Engine.h"

void Popup::StartAnim() {
  auto& tw = engine::engine().tweens();
  transform().localScale = {0.4f, 1, 0};
  tw.Kill(object(), engine::KillScope::kWithChildren);
  // Read before the shift, because the rise must end at this height.
  const float y = transform().localPosition.y;
  transform().localPosition.y = y - 210;
  tw.MoveLocalY(object(), y, 0.7f)->SetDelay(1.3f).SetEase(engine::Ease::kOutExpo);
  tw.Scale(object(), {1.1f, 1, 0}, 0.7f)->SetEase(engine::Ease::kOutExpo);
}
