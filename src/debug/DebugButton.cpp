/*
 * Toggles the game between normal and fast time. The button keeps no flag of its own: picture and
 * toggle both follow the engine's timeScale, so a speed set before Start is shown correctly.
 */
#include "debug/DebugButton.h"

#include <cmath>

#include "debug/DebugMode.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "platform/sound/SoundManager.h"

namespace Vesk::Debug {

bool DebugButton::IsFast() {
  // A float scale is matched within 0.001, not by equality.
  return std::abs(engine::engine().time().timeScale - DEBUGMODE_TIMESCALE) < 1e-3f;
}

void DebugButton::Awake() {
  object().SetActive(DebugMode::IsEnabled());
}

void DebugButton::Start() {
  if (image) image->sprite = IsFast() ? _onImage : _offImage;
}

void DebugButton::Touched() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  SetDebugMode(!IsFast());
}

void DebugButton::SetDebugMode(bool flg) {
  if (image) image->sprite = flg ? _onImage : _offImage;
  engine::engine().time().timeScale = flg ? DEBUGMODE_TIMESCALE : NORMAL_TIMESCALE;
}

}  // namespace Vesk::Debug
