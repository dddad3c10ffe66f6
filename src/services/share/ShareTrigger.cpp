/*
 * Answers the share button's click with a sound and a new share dialog.
 */
#include "services/share/ShareTrigger.h"

#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"

void ShareTrigger::OnClickShare() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  if (_snsCanvasTemplate) engine::Instantiate(_snsCanvasTemplate);
}
