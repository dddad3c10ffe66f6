/*
 * Owns the root objects; each root gets its scene before its hierarchy is refreshed.
 */
#include "engine/Scene.h"

#include "engine/Object.h"

namespace engine {

Scene::~Scene() = default;

Object* Scene::Add(std::unique_ptr<Object> root) {
  Object* raw = root.get();
  raw->parent_ = nullptr;
  roots_.push_back(std::move(root));
  raw->SetSceneRecursive(this);
  raw->RefreshHierarchy();
  return raw;
}

Object* Scene::CreateRoot(std::string name) {
  return Add(Object::Create(std::move(name)));
}

void Scene::Wake() {
  awake_ = true;
  // By index, so roots added meanwhile are reached and growth breaks no iterator.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshHierarchy();
}

std::unique_ptr<Object> Scene::TakeRoot(Object* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == root) {
      // Moved out first, or erase would delete the object.
      auto out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  return nullptr;
}

}  // namespace engine
