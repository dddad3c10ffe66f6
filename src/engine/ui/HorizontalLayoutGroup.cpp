/*
 * Lays children out in a row, keeping their widths; PreferredSize and Arrange add up the same
 * widths and gaps, so a fitted group leaves no spare width to align.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine::ui {

Vec2 HorizontalLayoutGroup::PreferredSize() const {
  const auto children = Children();
  float w = 0, h = 0;
  for (const Transform* c : children) {
    w += c->size.x;
    h = std::max(h, c->size.y);
  }
  // The count is unsigned, so subtracting 1 from an empty list would wrap around.
  if (!children.empty()) w += spacing * static_cast<float>(children.size() - 1);
  return {padding.left + padding.right + w, padding.top + padding.bottom + h};
}

void HorizontalLayoutGroup::Arrange(const std::vector<Transform*>& children) {
  if (children.empty()) return;
  const Transform& t = transform();
  const float innerH = t.size.y - padding.top - padding.bottom;
  float total = spacing * static_cast<float>(children.size() - 1);
  for (const Transform* c : children) total += c->size.x;
  float x =
      padding.left + (t.size.x - padding.left - padding.right - total) * AnchorX(childAlignment);
  for (size_t k = 0; k < children.size(); ++k) {
    // Reversing changes only the order of the visit; x still grows from left to right.
    Transform& c = *children[reverseArrangement ? children.size() - 1 - k : k];
    const Vec2 size = {c.size.x, childControlHeight ? innerH : c.size.y};
    const float y = padding.top + (innerH - size.y) * AnchorFromTop(childAlignment);
    Place(c, x, y, size);
    x += size.x + spacing;
  }
}

}  // namespace engine::ui
