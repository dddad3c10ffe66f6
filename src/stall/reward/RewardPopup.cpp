/*
 * Polls GoogleAdsMob after the player accepts, and closes itself once the video has finished,
 * paying out if IsRewarded is set. Refusal and the back key share OnClickRewardNo. Once _done is
 * set, Update and OnClickRewardNo do nothing, so the popup is not destroyed twice.
 */
#include "stall/reward/RewardPopup.h"

#include "data/Utility.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/LocalAdNetwork.h"

void RewardPopup::Start() {
  _googleAdsMob = GoogleAdsMob::Instance();
}

void RewardPopup::Update() {
  if (_done) return;
  if (Vesk::Utility::IsDownBackKey()) {
    OnClickRewardNo();
    return;
  }
  if (isStarted && _googleAdsMob && _googleAdsMob->IsRewardFinished) {
    if (_googleAdsMob->IsRewarded) OnCompleteRewardVideo();
    _done = true;
    engine::Destroy(&object());
  }
}

void RewardPopup::OnClickRewardYes() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  if (auto* ads = GoogleAdsMob::Instance()) ads->ShowRewardedVideo();
  isStarted = true;
}

void RewardPopup::OnClickRewardNo() {
  if (_done) return;
  SoundManager::Instance()->PlaySE(SoundManager::SE::Back);
  _done = true;
  engine::Destroy(&object());
}

void RewardPopup::OnCompleteRewardVideo() {
  auto& eng = engine::engine();
  SoundManager::Instance()->PlaySE(SoundManager::SE::Fever);
  engine::Object* layer = eng.Find("FeverLayer");
  // 0 picks money and 1 picks Guchi; an unset template then shows nothing, though the sound has
  // played.
  const auto pick = static_cast<Incentive>(ads::LocalAdNetwork::Draws().RangeInclusive(0, 1));
  const engine::Template& tpl =
      pick == Incentive::Guchi ? _feverGuchiPopupTemplate : _feverMoneyPopupTemplate;
  if (tpl) eng.Instantiate(tpl, layer);
}
