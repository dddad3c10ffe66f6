/*
 * Fills the builder's intent for the prologue or a numbered ending from master data and pictures.
 */
#include "screens/ending/Intent.h"

#include <fmt/format.h>

#include "data/master/JsonManager.h"

namespace Vesk::Scene::Ending {

IntentBuilder& IntentBuilder::SetOpening() {
  const auto* text = Json::JsonManager::Instance()->System().Find("OPENING_TEXT");
  intent_->MessageBeforeStill = text ? *text : "";
  intent_->Background = engine::Sprite::Load(BACKGROUND_IMAGE);
  intent_->ShowForegroundAt = OP_FOREGROUND_THRESHOLD;
  intent_->BgmId = SoundManager::BGM::EndingNormal;
  return *this;
}

IntentBuilder& IntentBuilder::SetEnding(std::int32_t id) {
  const auto* e = Json::JsonManager::Instance()->Endings().Find(id);
  // For an unknown id the messages and the music keep their earlier values, while the id and both
  // pictures are still set.
  if (e) {
    intent_->MessageBeforeStill = e->text_1;
    intent_->MessageAfterStill = e->text_2;
    intent_->BgmId = static_cast<SoundManager::BGM>(e->bgm_id);
  }
  intent_->EndingId = id;
  intent_->Background = engine::Sprite::Load(BACKGROUND_IMAGE);
  // The id is padded to two digits: 3 loads "Textures/bg/ending03".
  intent_->StillImage = engine::Sprite::Load(fmt::format(ENDING_BG_FORMAT, id));
  return *this;
}

}  // namespace Vesk::Scene::Ending
