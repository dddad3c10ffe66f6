#pragma once
// The ending presentation: a scene loaded over the caller. It shows the
// request's background, texts and still in one column that scrolls slowly
// upward, plays the request's music, and when the player leaves (the return
// button or the back key) calls the requester back once and unloads itself.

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
  // Hands the request to the "Ending" scene and loads it over the current
  // ones; hides the banner unless the request is the prologue.
  static void ShowEnding(std::shared_ptr<Intent> intent);
  // Registers the "Ending" scene with the engine.
  static void RegisterScene(engine::Engine& engine);

  // The return button (or the back key): Select, the mask takes all touches,
  // then the optional fade-out and Finish. Later calls do nothing.
  void Leave();
  // The request taken at start; none when the mailbox was empty.
  const Intent* intent() const { return _intent.get(); }
  bool leaving() const { return _leaving; }

  engine::Object* background = nullptr;
  engine::Object* stillImage = nullptr;
  engine::Object* messageBeforeStill = nullptr;
  engine::Object* messageAfterStill = nullptr;
  engine::Object* transitionMask = nullptr;
  // The way out: the arrow back to the caller, or for the prologue a
  // captioned button on to the title.
  engine::Object* returnButton = nullptr;
  engine::Object* continueButton = nullptr;
  float sceneTransitionTime = 1.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Calls the requester back and unloads the scene.
  void Finish();
  // A request with no still and no second text: the column is only the
  // background and its text, so it rests on that picture, with no empty
  // still frame below it to scroll to.
  void ShortenColumn();

  std::shared_ptr<Intent> _intent;
  bool _leaving = false;
  bool _finished = false;
};

}  // namespace Vesk::Scene::Ending
