#pragma once
// Lays the children out in a grid of equal cells (each child takes the cell
// size), filling rows or columns from a start corner.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { kUpperLeft, kUpperRight, kLowerLeft, kLowerRight };
  enum class Axis { kHorizontal, kVertical };
  enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };

  Vec2 cellSize = {100, 100};
  Vec2 spacing;
  Corner startCorner = Corner::kUpperLeft;
  Axis startAxis = Axis::kHorizontal;  // fill a row first
  Constraint constraint = Constraint::kFlexible;
  int constraintCount = 2;

  Vec2 PreferredSize() const override;

 protected:
  void Arrange(const std::vector<Transform*>& children) override;

 private:
  // Columns and rows for n children in the current size.
  void CellCounts(int n, int& columns, int& rows) const;
};

}  // namespace engine::ui
