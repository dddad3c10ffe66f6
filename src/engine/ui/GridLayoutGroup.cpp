/*
 * Sizes and places children in a grid of equal cells. CellCounts turns the number of children, the
 * constraint and the group's size into columns and rows. PreferredSize turns those counts into a
 * size, and Arrange uses the same counts to place each child. The base class writes a fitted size
 * to the transform before it calls Arrange, so Arrange reads the final size there.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace engine::ui {

namespace {
// Division rounded up, so 7 children in lines of 3 need 3 lines; a divisor of zero or less gives
// 0.
int CeilDiv(int a, int b) {
  return b <= 0 ? 0 : (a + b - 1) / b;
}
// How many cells of `cell` with `gap` between fit into `length`.
int FitCount(float length, float cell, float gap) {
  if (cell + gap <= 0) return 1;
  // n cells have only n - 1 gaps, so one gap is added to the length before dividing: 320 with
  // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a
  // cell to rounding.
  return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  const Transform& t = transform();
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::kFixedColumnCount:
      columns = count;
      rows = std::max(1, CeilDiv(n, columns));
      return;
    case Constraint::kFixedRowCount:
      rows = count;
      columns = std::max(1, CeilDiv(n, rows));
      return;
    case Constraint::kFlexible:
      break;
  }
  // Flexible: as many lines along the start axis as the size holds (or a
  // square when the group sizes itself along that axis).
  const int square = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  if (startAxis == Axis::kHorizontal) {
    // A fitted width is worked out from this count, so it can't also decide it. The square stands
    // in: 7 children give 3 columns.
    columns = fitWidth ? square
                       : FitCount(t.size.x - padding.left - padding.right, cellSize.x, spacing.x);
    rows = std::max(1, CeilDiv(n, columns));
  } else {
    rows = fitHeight ? square
                     : FitCount(t.size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
    columns = std::max(1, CeilDiv(n, rows));
  }
}

Vec2 GridLayoutGroup::PreferredSize() const {
  const int n = static_cast<int>(Children().size());
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  // Drops rows that stay empty: 4 children with 3 fixed rows make 2 columns, and filling row by
  // row uses only 2 rows.
  if (n > 0 && startAxis == Axis::kHorizontal) rows = std::min(rows, CeilDiv(n, columns));
  if (n > 0 && startAxis == Axis::kVertical) columns = std::min(columns, CeilDiv(n, rows));
  return {padding.left + padding.right + columns * cellSize.x + (columns - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange(const std::vector<Transform*>& children) {
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  const bool rowFirst = startAxis == Axis::kHorizontal;
  const int perLine = rowFirst ? columns : rows;
  // Counts only the lines in use, so alignment moves the block that is really filled: 2 children
  // in 3 columns align as 2 columns.
  const int usedColumns = rowFirst ? std::min(columns, n) : std::min(columns, CeilDiv(n, perLine));
  const int usedRows = rowFirst ? std::min(rows, CeilDiv(n, perLine)) : std::min(rows, n);

  const Transform& t = transform();
  const float needW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  const float needH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  // Goes negative when the cells overflow the group.
  const float freeW = t.size.x - padding.left - padding.right - needW;
  const float freeH = t.size.y - padding.top - padding.bottom - needH;
  const float startX = padding.left + freeW * AnchorX(childAlignment);
  const float startY = padding.top + freeH * AnchorFromTop(childAlignment);
  const bool fromRight = startCorner == Corner::kUpperRight || startCorner == Corner::kLowerRight;
  const bool fromBottom = startCorner == Corner::kLowerLeft || startCorner == Corner::kLowerRight;

  for (int i = 0; i < n; ++i) {
    int cx = rowFirst ? i % perLine : i / perLine;
    int cy = rowFirst ? i / perLine : i % perLine;
    // Mirrors within the used block: of 3 columns, index 0 becomes 2.
    if (fromRight) cx = usedColumns - 1 - cx;
    if (fromBottom) cy = usedRows - 1 - cy;
    Place(*children[static_cast<size_t>(i)], startX + cx * (cellSize.x + spacing.x),
          startY + cy * (cellSize.y + spacing.y), cellSize);
  }
}

}  // namespace engine::ui
