#pragma once
// The visible UI of the loaded scenes, back to front: each live graphic with
// its world matrix, the alpha of its canvas groups, its clip rectangle and
// whether touches may reach it. Building it lays out the layout groups on
// the way down, so positions are current. The renderer draws it; the event
// router hit-tests it from the front.

#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace engine::ui {

class Graphic;

// Axis-aligned, world layout units.
struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  Rect Intersect(const Rect& o) const;
  // The bounding box of the rectangle (x, y, w, h) of a local space under m.
  static Rect Bounds(const Affine2& m, float x, float y, float w, float h);
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct DrawItem {
  Graphic* graphic = nullptr;
  Affine2 world;  // the graphic's local space to world
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
  int sortingOrder = 0;
};

class DrawList {
 public:
  // Scenes in load order, then the persistent one; each tree depth first.
  void Build(Engine& engine);
  void Clear() { items_.clear(); }
  const std::vector<DrawItem>& items() const { return items_; }

  // The top-most item at the world point that takes touches, or null.
  const DrawItem* Raycast(Vec2 world) const;
  // Whether the item takes touches at the world point.
  static bool Hits(const DrawItem& item, Vec2 world);

 private:
  struct State {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    int sortingOrder = 0;
  };
  void Walk(Object& o, const Affine2& parentWorld, State state);

  std::vector<DrawItem> items_;
};

// The objects from o up to its root, o first.
std::vector<Object*> AncestorChain(Object* o);

}  // namespace engine::ui
