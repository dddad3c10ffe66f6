/*
 * Writes a food's picture and texts into one catalogue page, skipping whatever part is not wired.
 */
#include "tabs/food/OdenFrameController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vesk::Scene::Food {

void OdenFrameController::SetOdenSprite(const engine::Sprite& s) {
  if (!odenImage) return;
  odenImage->sprite = s;
  // After the sprite, since the size comes from it.
  odenImage->SetNativeSize();
}

void OdenFrameController::SetTitle(const std::string& text) {
  if (titleText) titleText->text = text;
}

void OdenFrameController::SetDetail(const std::string& text) {
  if (detailText) detailText->text = text;
}

}  // namespace Vesk::Scene::Food
