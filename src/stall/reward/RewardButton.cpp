/*
 * Runs the reward button as two alternating phases: a hidden countdown in _totalTime and a visible
 * stay in _totalViewTime. UpdateReward moves between them, asking GoogleAdsMob for a loaded video
 * when the countdown ends. A click, an expired stay and a return to the foreground without a video
 * lead to DisableButton, which also draws the next wait. Update only animates the scale, so the
 * schedule stands still unless UpdateReward is called.
 */
#include "stall/reward/RewardButton.h"

#include <cmath>

#include "data/master/JsonManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "services/ads/GoogleAdsMob.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/ads/RemoteConfigDef.h"
#include "services/ads/RemoteConfigService.h"
#include "widgets/CanvasFader.h"

using Vesk::Ads::RemoteConfigDef;

namespace {
std::int32_t Remote(const char* key) {
  return ads::RemoteConfigService::ValueOf(key);
}
}  // namespace

void RewardButton::Awake() {
  if (auto* b = object().GetComponent<engine::ui::Button>())
    b->onClick.AddListener([self = engine::Ref<RewardButton>(this)] {
      if (auto* me = self.get()) me->OnClickShowRewardDialog();
    });
}

void RewardButton::Start() {
  _isVisible = false;
  // Must come before DisableButton below, which draws the first wait from the first-view range
  // while this is true.
  _isFirstView = true;
  _totalViewTime = 0;
  _dismissTime = Remote(RemoteConfigDef::AD_REWARD_DISMISS_TIME);
  if (_detailText) {
    const auto* text = Vesk::Json::JsonManager::Instance()->System().Find("REWARD_MESSAGE_TEXT");
    _detailText->text = text ? *text : "";
  }
  DisableButton();
}

void RewardButton::DisableButton() {
  _isVisible = false;
  _animating = false;
  transform().localScale = {1, 1, 1};
  if (auto* g = object().GetComponent<engine::ui::CanvasGroup>()) g->alpha = 0;
  if (auto* b = object().GetComponent<engine::ui::Button>()) b->SetEnabled(false);
  ResetTotalTime();
}

void RewardButton::ResetTotalTime() {
  const char* lo = _isFirstView ? RemoteConfigDef::AD_REWARD_FIRST_TIME_MIN
                                : RemoteConfigDef::AD_REWARD_SECOND_TIME_MIN;
  const char* hi = _isFirstView ? RemoteConfigDef::AD_REWARD_FIRST_TIME_MAX
                                : RemoteConfigDef::AD_REWARD_SECOND_TIME_MAX;
  const int min = Remote(lo), max = Remote(hi);
  _totalTime = static_cast<float>(ads::LocalAdNetwork::Draws().RangeInclusive(min, max));
}

void RewardButton::EnableButton() {
  _totalTime = 0;
  _totalViewTime = 0;
  _isVisible = true;
  // From now on ResetTotalTime draws from the second range.
  _isFirstView = false;
  _animating = true;
  _animTime = 0;
  if (auto* g = object().GetComponent<engine::ui::CanvasGroup>()) g->alpha = 1;
  if (auto* b = object().GetComponent<engine::ui::Button>()) b->SetEnabled(true);
}

void RewardButton::UpdateReward(float deltaTime) {
  if (_isVisible) {
    // The limit is tested before the frame is added: with a dismiss time of 10 and steps of 0.5,
    // the stay reaches 10.5 and the next call hides the button.
    if (_totalViewTime > static_cast<float>(_dismissTime))
      DisableButton();
    else
      _totalViewTime += deltaTime;
    return;
  }
  if (_totalTime <= 0) {
    auto* ads = GoogleAdsMob::Instance();
    if (ads && ads->IsRewardVideoLoaded()) {
      EnableButton();
    } else {
      // Without a loaded video a whole new wait starts, so the request below is repeated once per
      // wait and not every frame.
      ResetTotalTime();
      if (ads) ads->RequestRewardedVideo();
    }
    return;
  }
  _totalTime -= deltaTime;
}

void RewardButton::OnAppForeground() {
  auto* ads = GoogleAdsMob::Instance();
  if (ads && ads->IsRewardVideoLoaded()) return;
  DisableButton();
  if (ads) ads->RequestRewardedVideo();
}

void RewardButton::OnClickShowRewardDialog() {
  engine::Log::Debug("リワードボタンが押下された");
  SoundManager::Instance()->PlaySE(SoundManager::SE::Select);
  // Comes before the template check, so the button hides and a new wait starts even when no dialog
  // can be opened.
  DisableButton();
  if (!_rewardDialogTemplate || !_popupLayer) return;
  engine::Object* dialog = engine::Instantiate(_rewardDialogTemplate, _popupLayer);
  _rewardDialog = dialog;
  dialog->SetActive(true);
  CanvasFader::Begin(dialog, Fade::In, 0.5f, TimeScale::Follow);
}

void RewardButton::Update() {
  if (!_animating) return;
  _animTime += engine::engine().time().deltaTime;
  // Sways between 0.94 and 1.06, about 1.57 seconds a cycle (2 pi / 4).
  const float s = 1.0f + 0.06f * std::sin(_animTime * 4.0f);
  transform().localScale = {s, s, 1};
}
