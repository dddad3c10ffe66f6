/*
 * Plays the payment coin: the manager works out where the coin starts and ends, spawns it from a
 * template and hands it the balance to show. The coin then tweens there, plays its sound, reports
 * that balance to the stall's events and destroys itself. The saved money must already include the
 * payment when the flight starts, because the balance is read at that moment.
 */
#include "stall/CoinFlyManager.h"

#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "platform/sound/SoundManager.h"
#include "rules/Stall.h"

void CoinFlyManager::StartAnima() {
  engine::Vec3 start, end;
  if (_moveFromObj) {
    const auto& t = _moveFromObj->transform();
    start = {t.localPosition.x - 0.5f * t.size.x, t.localPosition.y, 0};
  }
  if (_moveToObj) {
    const auto& t = _moveToObj->transform();
    end = t.localPosition + engine::Vec3{-0.4f * t.size.x, 0.25f * t.size.y, 0};
  }
  const std::int32_t money = Vesk::SaveData::SaveManager::Instance()->Money;
  // Without a template there is no landing to wait for, so the balance is shown at once.
  if (!_coinTemplate) {
    rules::stall.events().OnMoneyShown(money);
    return;
  }
  engine::Object* coin = engine::Instantiate(_coinTemplate, &object(), false);
  if (auto* c = coin->GetComponent<CoinFly>()) c->StartAnima(start, end, money);
}

CoinFly::CoinFly() {
  BindMethod("OnAnimationEnd", [this] { OnAnimationEnd(); });
}

void CoinFly::StartAnima(engine::Vec3 startPos, engine::Vec3 endPos, std::int32_t money) {
  transform().localPosition = startPos;
  _money = money;
  auto& tw = engine::engine().tweens();
  tw.MoveLocalX(object(), endPos.x, 0.5f)->SetEase(engine::Ease::kInSine);
  // Both tweens last 0.5 s, so one completion callback is enough to mark the landing.
  tw.MoveLocalY(object(), endPos.y, 0.5f)
      ->SetEase(engine::Ease::kInSine)
      .OnComplete([self = engine::Ref<CoinFly>(this)] {
        if (auto* c = self.get()) c->OnAnimationEnd();
      });
}

void CoinFly::OnAnimationEnd() {
  SoundManager::Instance()->PlaySE(SoundManager::SE::Coin);
  rules::stall.events().OnMoneyShown(_money);
  engine::Destroy(&object());
}
