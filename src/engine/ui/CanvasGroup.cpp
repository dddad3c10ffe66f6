/*
 * Carries a change of a group's flags, or the group's coming and going, to the selectables on its
 * object and in the whole subtree below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
void MarkBelow(Object& o) {
  for (const auto& c : o.components())
    if (auto* s = ComponentAs<Selectable>(c.get())) s->MarkLookChanged();
  for (size_t i = 0; i < o.childCount(); ++i) MarkBelow(*o.child(i));
}
}  // namespace

CanvasGroup::LookFlag& CanvasGroup::LookFlag::operator=(bool on) {
  // Assigning the same value costs no walk of the subtree.
  if (on == on_) return *this;
  on_ = on;
  group_.MarkWidgetsBelow();
  return *this;
}

void CanvasGroup::MarkWidgetsBelow() {
  MarkBelow(object());
}

}  // namespace engine::ui
