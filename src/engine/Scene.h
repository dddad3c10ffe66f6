#pragma once
// A loaded scene: a named list of root objects. Scenes are built by the
// builder registered under their name; their objects wake once the builder
// has returned, so design-time references between them are in place.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;
// Design-time object template: builds a detached object tree.
using Template = std::function<std::unique_ptr<Object>()>;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Object* Add(std::unique_ptr<Object> root);
  Object* CreateRoot(std::string name);
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // False while its builder runs: nothing in it is awake yet.
  bool awake() const { return awake_; }

 private:
  friend class Engine;
  friend class Object;

  void Wake();
  std::unique_ptr<Object> TakeRoot(Object* root);

  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  bool awake_ = false;
};

enum class LoadSceneMode { kSingle, kAdditive };

// A background load; the scene is built once allowSceneActivation is set.
struct AsyncOperation {
  bool allowSceneActivation = true;
  float progress = 0;
  bool isDone = false;
  std::function<void()> completed;
};

}  // namespace engine
