/*
 * Flattens the scene trees into one list of graphics, back to front, and finds which of them lies
 * under a point. Build walks each tree, handing the inherited state down by value so that siblings
 * cannot affect each other, and then sorts by order; Raycast reads the same list from its end.
 * Items hold plain pointers to graphics, so the list must be cleared or rebuilt before those go
 * away.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

Rect Rect::Intersect(const Rect& o) const {
  Rect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
         std::min(yMax, o.yMax)};
  // Rectangles that do not meet collapse to zero size instead of turning inside out: x 0..10 and
  // 20..30 give 20..10, which becomes 20..20.
  if (r.xMax < r.xMin) r.xMax = r.xMin;
  if (r.yMax < r.yMin) r.yMax = r.yMin;
  return r;
}

// All four corners are needed, since under a rotation any of them can be the outermost: a unit
// square turned by 45 degrees has a box about 1.41 wide.
Rect Rect::Bounds(const Affine2& m, float x, float y, float w, float h) {
  const Vec2 c[4] = {m.Apply({x, y}), m.Apply({x + w, y}), m.Apply({x, y + h}),
                     m.Apply({x + w, y + h})};
  Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const Vec2& p : c) {
    r.xMin = std::min(r.xMin, p.x);
    r.yMin = std::min(r.yMin, p.y);
    r.xMax = std::max(r.xMax, p.x);
    r.yMax = std::max(r.yMax, p.y);
  }
  return r;
}

void DrawList::Build(Engine& engine) {
  items_.clear();
  auto walkScene = [&](Scene& s) {
    for (size_t i = 0; i < s.roots().size(); ++i) Walk(*s.roots()[i], Affine2{}, State{});
  };
  for (int i = 0; i < engine.sceneCount(); ++i) walkScene(*engine.GetSceneAt(i));
  walkScene(engine.persistentScene());
  // The sort must be stable: items of equal order keep the order of the walk, so children stay
  // above their parents.
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.sortingOrder < b.sortingOrder;
  });
}

void DrawList::Walk(Object& o, const Affine2& parentWorld, State st) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  Transform& t = o.transform();
  const Affine2 world = parentWorld * t.LocalMatrix();
  const auto& comps = o.components();
  // Settings of this object first: they apply to its own graphics too.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->uiRole() == Component::UiRole::kNone || c->destroyed() || !c->isActiveAndEnabled())
      continue;
    if (c->uiRole() == Component::UiRole::kGroup) {
      auto* g = static_cast<CanvasGroup*>(c);
      // Alphas of 0.5 in a parent and 0.5 here give 0.25; with ignoreParentGroups the result is
      // 0.5.
      st.alpha = (g->ignoreParentGroups ? 1.0f : st.alpha) * g->alpha;
      st.blocks = (g->ignoreParentGroups || st.blocks) && g->blocksRaycasts;
    } else if (c->uiRole() == Component::UiRole::kCanvas) {
      st.sortingOrder = static_cast<Canvas*>(c)->sortingOrder;
      // Only the clip is dropped; alpha and blocking still come from the groups above.
      st.clipped = false;
    } else if (c->uiRole() == Component::UiRole::kLayout) {
      // Done before the children are walked, so that their matrices are taken from the new
      // positions.
      static_cast<LayoutGroup*>(c)->SetLayout();
    }
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->uiRole() != Component::UiRole::kGraphic || c->destroyed() || !c->isActiveAndEnabled())
      continue;
    items_.push_back({static_cast<Graphic*>(c), world, st.alpha, st.blocks, st.clipped, st.clip,
                      st.sortingOrder});
  }
  // Masks come after the graphics above, so a mask clips the children but not the graphics on its
  // own object. The clip is an upright box in world space, and nested masks narrow it.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->uiRole() != Component::UiRole::kMask || c->destroyed() || !c->isActiveAndEnabled())
      continue;
    const Rect own = Rect::Bounds(world, t.Left(), t.Bottom(), t.size.x, t.size.y);
    st.clip = st.clipped ? st.clip.Intersect(own) : own;
    st.clipped = true;
  }
  // Index loop: laying out may not add children, but stay safe if it does.
  for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), world, st);
}

bool DrawList::Hits(const DrawItem& item, Vec2 world) {
  // Liveness is checked again here, since an object may have been switched off or destroyed after
  // the list was built.
  const Graphic* g = item.graphic;
  if (!item.blocksRaycasts || !g->raycastTarget || g->destroyed() || !g->isActiveAndEnabled() ||
      g->object().destroyed() || !g->object().activeInHierarchy())
    return false;
  if (item.clipped && !item.clip.Contains(world)) return false;
  const Affine2& m = item.world;
  // A zero determinant means that the matrix has no inverse.
  if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing
  const Vec2 l = m.Inverse().Apply(world);
  const Transform& t = g->transform();
  return l.x >= t.Left() && l.x <= t.Left() + t.size.x && l.y >= t.Bottom() &&
         l.y <= t.Bottom() + t.size.y;
}

const DrawItem* DrawList::Raycast(Vec2 world) const {
  // The result points into items_ and is good until the next Build or Clear.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (Hits(*it, world)) return &*it;
  return nullptr;
}

std::vector<Object*> AncestorChain(Object* o) {
  std::vector<Object*> chain;
  for (; o; o = o->parent()) chain.push_back(o);
  return chain;
}

}  // namespace engine::ui
