/*
 * Carries one balloon from its launch or restoring through drifting and ageing to its catch and
 * removal. InitGuchi must come first, since it sets the ids, price and type that the touch and
 * save code read. While free, a balloon alternates between moving and pausing: UpdateBalloon calls
 * Move, Move starts Stop, and Stop schedules changeMoveStatus. A touch runs Regist and Catched,
 * then a chain of tweens from MoveUp through MoveDown and Fadeout to destroy. _status ties these
 * together, and delayed steps check it so that they do not revive a caught balloon.
 */
#include "stall/Balloon.h"

#include <cmath>

#include "data/GameDef.h"
#include "data/Utility.h"
#include "data/master/JsonManager.h"
#include "data/save/SaveManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/sound/SoundManager.h"
#include "rules/Stall.h"
#include "stall/BalloonLayout.h"

using engine::Log;
using engine::Vec2;
using Vesk::Json::JsonManager;
using Vesk::SaveData::SaveManager;

namespace {
Vec2 Normalize(Vec2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // A zero vector stays zero instead of being divided by zero. It does occur: both axes of a
  // move's direction may be drawn as 0, and the push then has no force.
  return len > 0 ? Vec2{v.x / len, v.y / len} : Vec2{0, 0};
}
engine::Random& Rng() {
  return engine::engine().random();
}
int Draw(Balloon::DrawRange range) {
  return Rng().RangeInclusive(range.min, range.max);
}
float DrawTenths(Balloon::DrawRange range) {
  // A range of {10, 19} gives 1.0 to 1.9 seconds, in whole tenths.
  return static_cast<float>(Draw(range)) / 10.0f;
}
}  // namespace

Balloon::Balloon() {
  // The string is the key that Invoke uses later, so the spelling here and in the Invoke calls
  // must agree.
  BindMethod("changeMoveStatus", [this] { changeMoveStatus(); });
  BindMethod("MoveDown", [this] { MoveDown(); });
  BindMethod("Fadeout", [this] { Fadeout(); });
  BindMethod("destroy", [this] { destroy(); });
}

void Balloon::Start() {
  // The parent's size is read once, so a later resize does not reach the clamp or the fly-off
  // target. Without a parent the size keeps its default.
  if (engine::Object* p = object().parent()) _canvasSize = p->transform().size;
  _objectSize = transform().size;
  _status = Status::STOPING;
}

void Balloon::SetGuchi(std::int32_t guestId, std::int32_t guchiId, std::int32_t potPrice) {
  // The price of -1 is what sends InitGuchi down the path for a new balloon, which needs a price
  // of 0 or less.
  InitGuchi(guestId, guchiId, potPrice, -1, 0);
}

void Balloon::RestoraGuchi(std::int32_t guestId, std::int32_t guchiId, std::int32_t price,
                           float totalTime) {
  // The flag forces the restoring path even for a stored price of 0, and the pot price of -1 is
  // not read there.
  InitGuchi(guestId, guchiId, -1, price, totalTime, /*isRestored=*/true);
}

void Balloon::Push(Vec2 direction, float force) {
  if (body) body->AddForce(direction * force);
}

void Balloon::SetColliderEnabled(bool enabled) {
  if (body) body->SetColliderEnabled(enabled);
}

void Balloon::SetAlpha(float a) {
  if (group) group->alpha = a;
}

void Balloon::InitGuchi(std::int32_t guestId, std::int32_t guchiId, std::int32_t potPrice,
                        std::int32_t price, float totalTime, bool isRestored) {
  const auto* json = JsonManager::Instance();
  const auto& g = json->Guchies().at(guestId).at(guchiId);
  GuchiId = guchiId;
  GuestId = guestId;
  _balloonType = g.balloon_type;
  _guchiType = g.guchi_type;
  if (text) {
    text->text = g.balloon_text;
    // The words are set before the layout, because LayOut refits the label to its box at once.
    BalloonText::LayOut(text->object(), g.balloon_type);
  }
  if (image) image->sprite = Vesk::Utility::GetBallonBackground(g.balloon_type);

  IsExitEventGuchi = false;
  const auto* caught = SaveManager::Instance()->Guchies.Find(guestId);
  const std::int32_t key = GameDef::GetExitEvent(guestId, guchiId);
  // Parting words need both an entry in the exit table and a guest whose record does not hold this
  // grumble yet; once it has been caught, the same grumble comes as an ordinary balloon.
  if ((!caught || !caught->ContainsKey(guchiId)) && json->ExitEvents().ContainsKey(key)) {
    Log::Debug("特殊愚痴が発生しました={}", key);
    IsExitEventGuchi = true;
  }

  if (!isRestored && price <= 0) {
    _price = potPrice;
    Log::Debug("発生した愚痴の金額={}", _price);
    const int a = Draw(START_DIRECTION_X), b = Draw(START_DIRECTION_Y);
    // The factor 0.001 cancels out in normalising; only the ratio of a to b matters. With b at
    // least 5 the launch always has a positive y: (-3, 5) becomes about (-0.51, 0.86).
    _direction = Normalize({a * 0.001f, b * 0.001f});
    if (!IsExitEventGuchi) Push(_direction, BALLOON_SPEED);
    _status = Status::STOPING;
    Invoke("changeMoveStatus", DrawTenths(PAUSE_TENTHS));
    if (!IsExitEventGuchi)
      SoundManager::Instance()->PlaySE(_balloonType == Vesk::Json::Entity::BalloonType::IMPORTANT
                                           ? SoundManager::SE::Balloon2
                                           : SoundManager::SE::Balloon1);
  } else {
    _price = price;
    // The stored age is carried on, so a reload does not give the balloon a fresh span before it
    // spoils.
    TotalTime = totalTime;
    _status = Status::MOVING;
    Move();
  }
  // This comes after both branches, so a restored balloon with parting words is announced and
  // hidden as well.
  if (IsExitEventGuchi) {
    rules::stall.events().OnPartingWordsDrawn(guestId, guchiId);
    SetAlpha(0);
    SetColliderEnabled(false);
  }
}

void Balloon::UpdateBalloon(float deltaTime) {
  if (_status == Status::FADEOUTING && image) {
    engine::Color c = image->color;
    // The step is taken per call and ignores deltaTime: from alpha 1, 17 calls bring it to zero or
    // below. The label follows the image's alpha, not its own.
    image->color = {c.r, c.g, c.b, c.a - CATCH_FADE_STEP};
    if (text) text->color = {0, 0, 0, c.a - CATCH_FADE_STEP};
  }
  // Age grows only in the other branch, so it stops once it reaches the limit, and no further move
  // starts from here. _isSpoil makes the change of picture happen once.
  if (TotalTime >= GameDef::SPOIL_TIME) {
    if (!_isSpoil && !IsExitEventGuchi) {
      _isSpoil = true;
      if (text) text->text = "";
      if (image) {
        image->sprite = Vesk::Utility::GetSpoilBallonBackground();
        image->SetNativeSize();
      }
      SetColliderEnabled(false);
    }
  } else {
    // This clock also runs during a pause. When the pause has outlasted _duration, the first
    // update after the return to MOVING moves the balloon at once.
    _countTime += deltaTime;
    TotalTime += deltaTime;
    if (_countTime >= _duration && _status == Status::MOVING) {
      _countTime = 0;
      _duration = static_cast<float>(Draw(MOVE_INTERVAL_TENTHS)) * 0.1f;
      Move();
    }
  }
  SetupPosition();
}

void Balloon::Move() {
  if (IsExitEventGuchi) return;
  _direction = Normalize(
      {static_cast<float>(Draw(MOVE_DIRECTION)), static_cast<float>(Draw(MOVE_DIRECTION))});
  const Vec2 v = body ? body->velocity() : Vec2{};
  // A push adds to the present motion, so it is left out at 500 or faster; otherwise repeated
  // moves would keep speeding the balloon up.
  if (std::sqrt(v.x * v.x + v.y * v.y) < MOVE_SPEED_LIMIT) Push(_direction, BALLOON_SPEED);
  // Each move starts its own Stop, which waits 1.5 to 2.9 seconds, while moves can follow after
  // 0.8 to 1.4, so several may be waiting at once.
  if (isActiveAndEnabled()) StartRoutine(Stop());
}

engine::Routine Balloon::Stop() {
  co_await engine::WaitForSeconds{DrawTenths(MOVE_TENTHS)};
  // The touch may have come during the wait. Writing STOPING then would overwrite the caught state
  // and let the balloon drift again.
  if (caught()) co_return;
  _status = Status::STOPING;
  Invoke("changeMoveStatus", DrawTenths(PAUSE_TENTHS));
}

void Balloon::changeMoveStatus() {
  // The call arrives late, so the status is checked again: a balloon touched during its pause must
  // stay caught.
  if (_status == Status::STOPING) _status = Status::MOVING;
}

void Balloon::SetupPosition() {
  // A caught balloon is left alone because its last tween takes it outside these bounds.
  if (IsExitEventGuchi || caught()) return;
  const float hx = (_canvasSize.x - _objectSize.x) / 2, hy = (_canvasSize.y - _objectSize.y) / 2;
  auto& p = transform().localPosition;
  // Positions count from the parent's centre: a canvas 600 wide and a balloon 100 wide allow -250
  // to 250. If the balloon is the larger, the limit becomes 0, which pins it to the centre and
  // keeps clamp's low bound from passing its high one.
  p.x = std::clamp(p.x, -std::max(hx, 0.0f), std::max(hx, 0.0f));
  p.y = std::clamp(p.y, -std::max(hy, 0.0f), std::max(hy, 0.0f));
}

void Balloon::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.other) return;
  const engine::Vec3 o = collision.other->transform().localPosition;
  Bound({o.x, o.y});
  // Restarting the clock gives the bounce a full _duration before the next push can bend it.
  _countTime = 0;
}

void Balloon::Bound(Vec2 p) {
  const engine::Vec3 own = transform().localPosition;
  _direction = Normalize({own.x - p.x, own.y - p.y});
  // The old velocity is cleared first, so the bounce depends only on the direction away from the
  // other object and not on the speed of impact.
  if (body) body->SetVelocity({0, 0});
  Push(_direction, BOUND_FORCE);
}

void Balloon::MoveToRandom() {
  if (IsExitEventGuchi) return;
  engine::Vec3 w = transform().position();
  w.x += static_cast<float>(Draw(RESTORE_SCATTER));
  w.y += static_cast<float>(Draw(RESTORE_SCATTER));
  transform().SetPosition(w);
}

void Balloon::OnPointerDown(const engine::PointerEvent&) {
  if (!IsExitEventGuchi) TouchBalloon();
}
void Balloon::OnPointerEnter(const engine::PointerEvent&) {
  if (!IsExitEventGuchi) TouchBalloon();
}

void Balloon::TouchBalloon() {
  rules::stall.flags.GuchiDuration = 0;
  // Regist must run before Catched: Catched writes to the grumble's record, after which Regist
  // would take a first catch for a known one and announce nothing.
  Regist();
  Catched();
}

void Balloon::Regist() {
  auto* save = SaveManager::Instance();
  auto& progress = save->Guchies[GuestId];
  if (_isSpoil || progress.ContainsKey(GuchiId)) return;
  const auto& g = JsonManager::Instance()->Guchies().at(GuestId).at(GuchiId);
  // The count starts at 0 because Catched adds the first catch. A grumble without the diary flag
  // starts as already read in the diary.
  progress[GuchiId] = {.catchedCount = 0, .isRead = false, .isReadOnDiary = !g.diary_flag};
  rules::stall.flags.WaitingPopupCount += 1;
  rules::stall.events().OnNewGuchi(GuestId, g.guchi_title, g.guchi_detail,
                                   static_cast<int>(_balloonType),
                                   static_cast<int>(g.GetMaxPopLevel()));
}

void Balloon::Catched() {
  // The status is set first, so the pending Stop, changeMoveStatus and the clamp leave the balloon
  // to its tweens.
  _status = Status::TOUCHED;
  if (_isSpoil) {
    rules::stall.events().OnCaught(GuestId, GameDef::SOIL_PAY, 0);
  } else {
    SaveManager::Instance()->Guchies[GuestId][GuchiId].catchedCount += 1;
    Log::Debug("加算する金額={}", _price);
    // Adding one keeps a type of value 0 apart from the 0 sent for a spoiled balloon.
    rules::stall.events().OnCaught(GuestId, _price, static_cast<int>(_guchiType) + 1);
  }
  SetColliderEnabled(false);
  if (zone) zone->SetActive(false);
  MoveUp();
  SoundManager::Instance()->PlaySE(SoundManager::SE::Talk);
  SaveManager::Instance()->SaveSoon();
}

void Balloon::MoveUp() {
  auto& tw = engine::engine().tweens();
  tw.Kill(object(), engine::KillScope::kWithChildren);
  const float y = transform().localPosition.y;
  tw.MoveLocalY(object(), y + CATCH_RISE, CATCH_RISE_TIME)
      ->SetEase(engine::Ease::kInOutQuart)
      .OnComplete([self = engine::Ref<Balloon>(this)] {
        if (auto* b = self.get()) b->MoveDown();
      });
  tw.Scale(object(), {CATCH_SWELL_SCALE, CATCH_SWELL_SCALE, 1}, CATCH_SWELL_TIME)
      ->SetDelay(CATCH_SWELL_DELAY)
      .SetEase(engine::Ease::kOutExpo);
}

void Balloon::MoveDown() {
  auto& tw = engine::engine().tweens();
  // The height is read after the rise, so subtracting the same 60 brings the balloon back to where
  // it was caught.
  const float y = transform().localPosition.y;
  tw.MoveLocalY(object(), y - CATCH_RISE, CATCH_RISE_TIME)
      ->SetDelay(CATCH_FALL_DELAY)
      .SetEase(engine::Ease::kInCubic)
      .OnComplete([self = engine::Ref<Balloon>(this)] {
        if (auto* b = self.get()) b->Fadeout();
      });
  tw.Scale(object(), {1, 1, 1}, CATCH_SWELL_TIME)
      ->SetDelay(CATCH_FALL_DELAY)
      .SetEase(engine::Ease::kOutExpo);
}

void Balloon::Fadeout() {
  _status = Status::FADEOUTING;
  auto& tw = engine::engine().tweens();
  const float x = transform().localPosition.x;
  // The turn shrinks towards the right: on a canvas 600 wide, x = 0 turns 30 degrees and x = 300
  // turns 15. A width of zero gives no turn instead of a division by zero.
  const float turn = _canvasSize.x != 0 ? (1 - x / _canvasSize.x) * CATCH_FLY_TURN : 0;
  tw.RotateZ(object(), transform().rotationZ + turn, CATCH_FLY_TIME)
      ->SetEase(engine::Ease::kOutCubic);
  tw.MoveLocal(object(), {_canvasSize.x, -_canvasSize.y, transform().localPosition.z},
               CATCH_FLY_TIME)
      ->SetEase(engine::Ease::kOutCubic)
      .OnComplete([self = engine::Ref<Balloon>(this)] {
        if (auto* b = self.get()) b->destroy();
      });
}

void Balloon::destroy() {
  engine::Destroy(&object());
}

Vesk::SaveData::Entity::Balloon Balloon::GetSaveData() const {
  const engine::Vec3 p = transform().localPosition;
  // Neither the spoiled flag nor the status is stored. A restored balloon starts out moving, and
  // its total time makes UpdateBalloon spoil it again if it is old enough.
  return {.guestId = GuestId,
          .guchiId = GuchiId,
          .totalTime = TotalTime,
          .price = _price,
          .posX = p.x,
          .posY = p.y};
}
