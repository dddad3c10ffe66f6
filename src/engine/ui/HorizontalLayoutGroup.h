#pragma once
// Lays the children out in a row, each at its own width (a row of digit
// pictures, a money counter aligned right).

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Last child first (leftmost).
  bool reverseArrangement = false;
  // Children take the group's inner height.
  bool childControlHeight = false;

  Vec2 PreferredSize() const override;

 protected:
  void Arrange(const std::vector<Transform*>& children) override;
};

}  // namespace engine::ui
