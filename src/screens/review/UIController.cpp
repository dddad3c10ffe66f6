/*
 * Runs the review prompt: Start chooses text and picture by whether the game is finished, and the
 * buttons and the back key all end in Answer, which saves and destroys the prompt.
 */
#include "screens/review/UIController.h"

#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlatformServices.h"
#include "platform/sound/SoundManager.h"

namespace Vesk::Scene::Review {

engine::Sprite UIController::GetCharaTexture(const std::string& fileName) {
  return engine::Sprite::Load(CHARA_PATH + fileName);
}

void UIController::Awake() {
  _backKey.emplace();
}

void UIController::OnDisable() {
  _backKey.reset();
}

void UIController::Update() {
  // The claim is gone once the component is disabled, and the key is then ignored.
  if (!_backKey || !_backKey->IsDown()) return;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  OnClickNo();
}

void UIController::Start() {
  const bool clear = SaveData::SaveManager::Instance()->IsGameClear;
  const auto* text =
      Json::JsonManager::Instance()->System().Find(clear ? "REVIEW_TEXT2" : "REVIEW_TEXT1");
  if (_message) _message->text = text ? *text : "";
  // The template's frame keeps its size and pivot; only the picture changes.
  engine::Sprite s = GetCharaTexture(clear ? "ch3_00" : "ch1_01_03");
  // If the picture can't be loaded, the template's own stays.
  if (_chara && !s.empty()) _chara->sprite = s;
}

// Clearing IsReview makes CountStart refuse from then on. The save also stores the countdown,
// which CountStart changed in memory only.
void UIController::Answer(bool again) {
  auto* save = SaveData::SaveManager::Instance();
  if (!again) save->IsReview = false;
  save->SaveReview();
  engine::Destroy(&object());
}

void UIController::OnClickYes() {
  // Answered before the link is tried, so a store page that fails to open still ends the asking.
  Answer(false);
  const auto* url = Json::JsonManager::Instance()->Ids().Find("STORE_URL_ANDROID");
  auto* p = platform::PlatformServices::CurrentOrNull();
  if (!url || !p || !p->OpenLink(*url)) engine::Log::Error("cannot open the store page");
}

void UIController::OnClickNo() {
  Answer(true);
}

void UIController::OnClickNever() {
  Answer(false);
}

}  // namespace Vesk::Scene::Review
