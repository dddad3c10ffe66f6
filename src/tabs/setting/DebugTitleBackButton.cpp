/*
 * Switches its object off in Awake unless debug mode is enabled; a click plays the select sound
 * and, if a GameManager exists, has it load the title.
 */
#include "tabs/setting/DebugTitleBackButton.h"

#include "debug/DebugMode.h"
#include "engine/Object.h"
#include "platform/sound/SoundManager.h"
#include "stall/GameManager.h"

namespace Vesk::Scene::Setting {

void DebugTitleBackButton::Awake() {
  if (!Vesk::Debug::DebugMode::IsEnabled()) object().SetActive(false);
}

void DebugTitleBackButton::OnClick() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  if (auto* gm = GameManager::Instance()) gm->LoadTitle();
}

}  // namespace Vesk::Scene::Setting
