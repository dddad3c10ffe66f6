/*
 * Puts a grumble's picture, title and text into a popup that its caller shows and its own Close
 * hides.
 */
#include "tabs/guest/GuchiViewController.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"

namespace Vesk::Scene::Guest {

void GuchiViewController::SetCharacterTilt(const engine::Sprite& s) {
  if (!charaTilt) return;
  charaTilt->sprite = s;
  charaTilt->SetNativeSize();
}

void GuchiViewController::SetTitle(const std::string& s) {
  if (title) title->text = s;
}

void GuchiViewController::SetDetail(const std::string& s) {
  if (detail) detail->text = s;
}

void GuchiViewController::Close() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  // Title and detail keep their old text; OnClickGuchi sets all three again before it shows the
  // view.
  if (charaTilt) charaTilt->sprite = {};
  object().SetActive(false);
}

}  // namespace Vesk::Scene::Guest
