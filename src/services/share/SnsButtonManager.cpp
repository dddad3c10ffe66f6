/*
 * Feeds the platform's sender and guards the button that fires it. Start supplies link and
 * message, OnScreenshotSaved adds the picture's path, and a click posts them together.
 */
#include "services/share/SnsButtonManager.h"

#include "data/master/JsonManager.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "platform/sound/SoundManager.h"
#include "services/share/SnsSenderImpl/Android.h"

namespace Vesk::SnsModal {

void SnsButtonManager::Start() {
  const auto* json = Json::JsonManager::Instance();
  _sender = std::make_unique<SnsSenderImpl::Android>();
  const auto* url = json->Ids().Find("STORE_URL_ANDROID");
  const auto* message = json->System().Find("SNS_MESSAGE");
  // A key missing from the master data gives an empty string, so sharing still works without it.
  _sender->SetUrl(url ? *url : "");
  _sender->SetMessage(message ? *message : "");
  // SetButtonInteractable skips inactive buttons, so the button must be active before
  // OnScreenshotSaved can enable it.
  if (_shareButton) _shareButton->object().SetActive(true);
}

void SnsButtonManager::OnScreenshotSaved(const std::string& path) {
  if (_sender) _sender->SetImagePath(path);
  SetButtonInteractable(true, _shareButton);
}

void SnsButtonManager::OnClickShareButton() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  // The button is off just for the length of the PostSNS call.
  SetButtonsInteractable(false);
  if (_sender) _sender->PostSNS();
  SetButtonsInteractable(true);
}

void SnsButtonManager::SetButtonsInteractable(bool interactable) {
  SetButtonInteractable(interactable, _shareButton);
}

void SnsButtonManager::SetButtonInteractable(bool interactable, engine::ui::Button* button) {
  if (button && button->object().activeSelf()) button->SetInteractable(interactable);
}

}  // namespace Vesk::SnsModal
