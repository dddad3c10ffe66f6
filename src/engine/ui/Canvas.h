#pragma once
// Lifts a subtree out of the tree's draw order: it is drawn (and touched)
// by sortingOrder, higher on top, objects without one counting as 0. Masks
// above it do not clip it, so a dropdown's list can leave its scroll view.

#include "engine/Component.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  Canvas() : Component(UiRole::kCanvas) {}
  int sortingOrder = 0;
};

}  // namespace engine::ui
