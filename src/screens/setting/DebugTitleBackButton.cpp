/*
 * Hides its object at Awake when NDEBUG is defined; otherwise a click plays Select and loads the
 * title.
 */
#include "screens/setting/DebugTitleBackButton.h"

#include "engine/Object.h"
#include "services/sound/SoundManager.h"
#include "stall/GameManager.h"

namespace Vesk::Scene::Setting {

bool DebugTitleBackButton::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void DebugTitleBackButton::Awake() {
  if (!IsDebugBuild()) object().SetActive(false);
}

void DebugTitleBackButton::OnClick() {
  // Either singleton may be absent, which skips that step alone.
  if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Select);
  if (auto* gm = GameManager::Instance()) gm->LoadTitle();
}

}  // namespace Vesk::Scene::Setting
