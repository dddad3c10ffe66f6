#pragma once
// The review prompt: a text and a character picture that depend on whether
// the game is finished, and three answers. Every answer writes the two
// review keys at once and closes the prompt.

#include <optional>
#include <string>

#include "data/Utility.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Vesk::Scene::Review {

class UIController : public engine::Component {
 public:
  static constexpr const char* CHARA_PATH = "Textures/chara/";

  engine::ui::Image* _chara = nullptr;
  engine::ui::Text* _message = nullptr;

  // The picture at "Textures/chara/" + fileName; empty when there is none.
  static engine::Sprite GetCharaTexture(const std::string& fileName);

  // Opens the store page; never asks again.
  void OnClickYes();
  // Asks again five qualifying starts later.
  void OnClickNo();
  // Never asks again.
  void OnClickNever();

 protected:
  void Awake() override;
  void Start() override;
  // The back key answers "not now", as a close would.
  void Update() override;
  void OnDisable() override;

 private:
  void Answer(bool again);
  // Over the title while it shows: the back key is the prompt's.
  std::optional<BackKeyClaim> _backKey;
};

}  // namespace Vesk::Scene::Review
