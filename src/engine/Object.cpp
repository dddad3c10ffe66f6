/*
 * Keeps the object tree consistent while nodes are attached, moved and switched on or off.
 * Ownership runs downwards through unique_ptr lists, while parent and scene are plain back
 * pointers that have to be updated with every move. Active state also flows from the top down, and
 * each recomputation lets the components run their lifecycle steps.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Children first, so a component never outlives the object above it.
  children_.clear();
  components_.clear();
}

bool Object::IsComponentDestroyed(const Component& c) {
  return c.destroyed();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshHierarchy();
}

void Object::RefreshHierarchy() {
  // Reads the parent's stored result, so parents must be refreshed before children. A child with
  // activeSelf true under an inactive parent gets false here and turns active once the parent
  // does.
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Index loops: lifecycle steps may add components and children.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLifecycle();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchy();
}

void Object::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  // A component added to an object already marked for destruction is marked too, before its
  // lifecycle step runs.
  if (destroyed()) raw->life_->destroyed = true;
  components_.push_back(std::move(c));
  // Runs last, when the component already knows its object and is in its list.
  raw->RefreshLifecycle();
}

Object* Object::AddChild(std::unique_ptr<Object> child, bool worldPositionStays) {
  Object* raw = child.get();
  const Vec3 world = raw->transform_.position();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  if (worldPositionStays) raw->transform_.SetPosition(world);
  raw->SetSceneRecursive(scene_);
  raw->RefreshHierarchy();
  return raw;
}

// Hands ownership to the caller, who must place the object again or it is deleted. Returns null
// when there is neither a parent nor a scene to take it from.
std::unique_ptr<Object> Object::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == this) {
        // Moved out before the erase, which would otherwise delete this object.
        auto out = std::move(*it);
        list.erase(it);
        parent_ = nullptr;
        return out;
      }
    return nullptr;
  }
  if (scene_) return scene_->TakeRoot(this);
  return nullptr;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so making an object its own parent is refused as well.
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const Vec3 world = transform_.position();
  Scene* scene = scene_;
  std::unique_ptr<Object> self = DetachFromParent();
  if (!self) return;
  Object* moved = nullptr;  // stays null when self goes with no scene to hold it
  if (newParent) {
    moved = newParent->AddChild(std::move(self), worldPositionStays);
  } else if (scene) {
    moved = scene->Add(std::move(self));
    if (worldPositionStays) moved->transform_.SetPosition(world);
  }
  // Callbacks run only after a completed move, when the object is in its new place.
  if (moved) moved->NotifyParentChanged();
}

void Object::NotifyParentChanged() {
  // Index loops, as in RefreshHierarchy: a callback may add to the lists.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed()) components_[i]->OnTransformParentChanged();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

// Matches one path segment per level. For "a/b", a first child "a" without a "b" doesn't end the
// search: the next sibling named "a" is tried too.
Object* Object::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& ch : children_) {
    if (ch->destroyed() || ch->name_ != head) continue;
    if (slash == std::string_view::npos) return ch.get();
    if (Object* r = ch->Find(path.substr(slash + 1))) return r;
  }
  return nullptr;
}

// Counts children marked for destruction, as they are still listed. A root gives 0, the same as a
// first child.
int Object::SiblingIndex() const {
  if (!parent_) return 0;
  auto& list = parent_->children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetAsLastSibling() {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  // Keeps the order of the others: moving B in A, B, C, D gives A, C, D, B.
  if (it != list.end()) std::rotate(it, it + 1, list.end());
}

}  // namespace engine
