#pragma once
// The ending presentation: a scene loaded over the caller that shows the
// request's texts and pictures, and calls the requester back when left.

#include <memory>

#include "engine/Component.h"
#include "screens/ending/Intent.h"

namespace engine {
class Engine;
}

namespace Vesk::Scene::Ending {

class UIController : public engine::Component {
 public:
  static constexpr const char* SCENE_NAME = "Ending";
  // Hands the request to the "Ending" scene and loads it over the current ones.
  static void ShowEnding(std::shared_ptr<Intent> intent);
  // Registers the "Ending" scene with the engine.
  static void RegisterScene(engine::Engine& engine);

  // The return button (or the back key): calls the request back and unloads.
  void Leave();
  const Intent* intent() const { return _intent.get(); }

  engine::Object* messageBeforeStill = nullptr;
  engine::Object* messageAfterStill = nullptr;
  engine::Object* background = nullptr;
  engine::Object* stillImage = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<Intent> _intent;
  bool left_ = false;
};

}  // namespace Vesk::Scene::Ending
