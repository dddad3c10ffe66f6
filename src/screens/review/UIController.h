#pragma once
// The review prompt: a text and a character picture that depend on whether
// the game is finished, and three answers. Every answer writes the two
// review keys at once and closes the prompt.

#include <string>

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
  void Start() override;

 private:
  void Answer(bool again);
};

}  // namespace Vesk::Scene::Review
