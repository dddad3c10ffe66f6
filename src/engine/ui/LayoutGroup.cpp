/*
 * Collects the children that count for layout, fits the group to them where asked, then has the
 * subclass arrange them through Place.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/Object.h"

namespace engine::ui {

std::vector<Transform*> LayoutGroup::Children() const {
  std::vector<Transform*> out;
  const Object& o = object();
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object* ch = o.child(i);
    if (!ch->destroyed() && ch->activeSelf()) out.push_back(&ch->transform());
  }
  return out;
}

void LayoutGroup::SetLayout() {
  if (fitWidth || fitHeight) {
    const Vec2 p = PreferredSize();
    if (fitWidth) transform().size.x = p.x;
    if (fitHeight) transform().size.y = p.y;
  }
  // Comes after fitting because Arrange reads the group's size.
  Arrange(Children());
}

void LayoutGroup::Place(Transform& child, float x, float y, Vec2 size) const {
  const Transform& t = transform();
  child.size = size;
  child.localPosition.x = t.Left() + x + child.pivot.x * size.x;
  // Flips y: in a group 200 high, a child 50 high at y 10 has its bottom edge 140 above the
  // group's.
  child.localPosition.y = t.Bottom() + t.size.y - y - (1 - child.pivot.y) * size.y;
}

}  // namespace engine::ui
