/*
 * Ties the object's click and pointer events to two short scale tweens, and takes back a
 * half-finished swell when the object is disabled.
 */
#include "widgets/Button01.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRelay.h"

void Button01::Start() {
  // The listeners hold a Ref instead of this, so an event that comes after the component is
  // destroyed finds null and does nothing.
  engine::Ref<Button01> self(this);
  if (auto* b = object().GetComponent<engine::ui::Button>())
    b->onClick.AddListener([self] {
      if (auto* s = self.get()) s->onClick();
    });
  auto* relay = object().GetComponent<engine::ui::PointerRelay>();
  if (!relay) relay = object().AddComponent<engine::ui::PointerRelay>();
  using T = engine::ui::PointerEventType;
  relay->Add(T::kDown, [self](const engine::PointerEvent&) {
    if (auto* s = self.get()) s->onPushDown();
  });
  relay->Add(T::kExit, [self](const engine::PointerEvent&) {
    if (auto* s = self.get()) s->onClick();
  });
  relay->Add(T::kEnter, [self](const engine::PointerEvent&) {
    if (auto* s = self.get()) s->onPushDown();
  });
}

void Button01::onPushDown() {
  engine::engine().tweens().Scale(object(), {1.1f, 1.1f, transform().localScale.z}, 0.1f);
}

void Button01::onClick() {
  engine::engine().tweens().Scale(object(), {1.0f, 1.0f, transform().localScale.z}, 0.1f);
}

void Button01::OnDisable() {
  // The tween is killed before the reset, or it could go on writing the scale. CurrentOrNull
  // allows for the engine being gone already.
  if (auto* e = engine::Engine::CurrentOrNull()) e->tweens().Kill(object());
  transform().localScale.x = transform().localScale.y = 1;
}
