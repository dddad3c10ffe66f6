#include "services/share/ShareTrigger.h"

#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"

void ShareTrigger::OnClickShare() {
  if (auto* s = SoundManager::Instance()) s->PlaySE(SoundManager::SE::Select);
  if (_snsCanvasTemplate) engine::Instantiate(_snsCanvasTemplate);
}
