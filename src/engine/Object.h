#pragma once
// A named node of the scene tree. It owns its children and its components;
// the transform places it under its parent.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;

// c as a T, or null: what dynamic_cast says, asked once per concrete type
// (a lookup walks every component of a node, or of the engine, every frame).
template <class T, class C>
T* ComponentAs(C* c) {
  const std::type_info& type = typeid(*c);
  if (type == typeid(T)) return static_cast<T*>(c);
  static thread_local std::unordered_map<const std::type_info*, bool> isA;
  auto [it, added] = isA.try_emplace(&type, false);
  if (added) it->second = dynamic_cast<T*>(c) != nullptr;
  return it->second ? dynamic_cast<T*>(c) : nullptr;
}

class Object {
 public:
  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static std::unique_ptr<Object> Create(std::string name) {
    return std::make_unique<Object>(std::move(name));
  }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Active state. activeInHierarchy is false if this or any parent is inactive.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Marked for destruction (it is removed at the end of the frame).
  bool destroyed() const { return life_->destroyed; }
  const std::shared_ptr<Life>& life() const { return life_; }

  // The tree. Children marked for destruction stay listed until the end of the frame.
  Object* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t i) const { return children_[i].get(); }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* AddChild(std::unique_ptr<Object> child, bool worldPositionStays = false);
  Object* CreateChild(std::string name) { return AddChild(Create(std::move(name))); }
  // Moves this object under another parent (nullptr: a root of its scene).
  void SetParent(Object* newParent, bool worldPositionStays = false);
  // "a/b/c" below this object; only live children.
  Object* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetAsLastSibling();

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !IsComponentDestroyed(*c)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (!ch->destroyed())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !IsComponentDestroyed(*c)) out.push_back(t);
    for (auto& ch : children_)
      if (!ch->destroyed()) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;

  void AttachComponent(std::unique_ptr<Component> c);
  static bool IsComponentDestroyed(const Component& c);
  void SetSceneRecursive(Scene* s);
  void RefreshHierarchy();     // recompute activeInHierarchy below here, run lifecycle
  void NotifyParentChanged();  // OnTransformParentChanged here and below
  std::unique_ptr<Object> DetachFromParent();

  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace engine
