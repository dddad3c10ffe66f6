#pragma once
// One grumble in flight: drifts over the balloon layer on a physics body,
// pauses, bounces, ages and spoils; a touch catches it and bills its guest.

#include <cstdint>

#include "data/master/MasterEntity.h"
#include "data/save/SceneRecords.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody2D;
namespace ui {
class Image;
class Text;
class CanvasGroup;
}  // namespace ui
}  // namespace engine

class Balloon : public engine::Component, public Vesk::SaveData::BalloonRecordSource {
 public:
  enum class Status : std::int32_t { MOVING = 0, STOPING = 1, TOUCHED = 2, FADEOUTING = 3 };
  // An inclusive range of a uniform integer draw.
  struct DrawRange {
    int min;
    int max;
  };

  // ---- the drift (forces in the physics engine's units per push) ----
  static constexpr float BALLOON_SPEED = 10000.0f;   // each move's push
  static constexpr float BOUND_FORCE = 7000.0f;      // away from what it hit
  static constexpr float MOVE_SPEED_LIMIT = 500.0f;  // no push at or above this speed
  // A new balloon's first direction, in thousandths: x and y.
  static constexpr DrawRange START_DIRECTION_X = {-3, 2};
  static constexpr DrawRange START_DIRECTION_Y = {5, 19};
  // A move's direction, before normalising: x and y.
  static constexpr DrawRange MOVE_DIRECTION = {-20, 19};
  // Tenths of a second: the pause before moving, a move before it stops, the
  // time between moves.
  static constexpr DrawRange PAUSE_TENTHS = {10, 19};
  static constexpr DrawRange MOVE_TENTHS = {15, 29};
  static constexpr DrawRange MOVE_INTERVAL_TENTHS = {8, 14};
  // A restored balloon lands this far from its stored place, each axis.
  static constexpr DrawRange RESTORE_SCATTER = {-50, 49};

  // ---- the catch animation: rise and swell, fall back, fly off ----
  static constexpr float CATCH_RISE = 60.0f;  // up, then down again
  static constexpr float CATCH_RISE_TIME = 0.3f;
  static constexpr float CATCH_SWELL_SCALE = 1.1f;
  static constexpr float CATCH_SWELL_TIME = 0.2f;
  static constexpr float CATCH_SWELL_DELAY = 0.25f;
  static constexpr float CATCH_FALL_DELAY = 0.1f;
  static constexpr float CATCH_FLY_TIME = 1.0f;
  static constexpr float CATCH_FLY_TURN = 30.0f;   // degrees at the left edge
  static constexpr float CATCH_FADE_STEP = 0.06f;  // alpha lost per frame

  Balloon();

  // Design time: the template's parts.
  engine::ui::Text* text = nullptr;
  engine::ui::Image* image = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  engine::Object* zone = nullptr;

  std::int32_t GuchiId = 0;
  std::int32_t GuestId = 0;
  float TotalTime = 0;
  Status _status = Status::STOPING;
  bool IsExitEventGuchi = false;

  void SetGuchi(std::int32_t guestId, std::int32_t guchiId, std::int32_t potPrice);
  void RestoraGuchi(std::int32_t guestId, std::int32_t guchiId, std::int32_t price,
                    float totalTime);
  // A new balloon takes the pot price and is launched; a restored one keeps
  // its stored price, whatever it is, and only drifts on.
  void InitGuchi(std::int32_t guestId, std::int32_t guchiId, std::int32_t potPrice,
                 std::int32_t price, float totalTime, bool isRestored = false);
  void UpdateBalloon(float deltaTime);
  void MoveToRandom();
  void TouchBalloon();
  Vesk::SaveData::Entity::Balloon GetSaveData() const override;

  void Move();
  void SetupPosition();
  void Bound(engine::Vec2 p);
  void changeMoveStatus();
  void Regist();
  void Catched();
  void MoveUp();
  void MoveDown();
  void Fadeout();
  void destroy();

  std::int32_t price() const { return _price; }
  bool spoiled() const { return _isSpoil; }
  bool caught() const { return _status == Status::TOUCHED || _status == Status::FADEOUTING; }
  void SetAlpha(float a);

  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerEnter(const engine::PointerEvent&) override;
  bool HandlesPointer() const override { return true; }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 protected:
  void Start() override;

 private:
  engine::Routine Stop();
  void Push(engine::Vec2 direction, float force);
  void SetColliderEnabled(bool enabled);

  Vesk::Json::Entity::BalloonType _balloonType = Vesk::Json::Entity::BalloonType::LIGHT;
  GameDef::GuchiType _guchiType = GameDef::GuchiType::LIGHT;
  std::int32_t _price = 0;
  float _countTime = 0;
  float _duration = 0.5f;
  bool _isSpoil = false;
  engine::Vec2 _direction;
  engine::Vec2 _canvasSize;
  engine::Vec2 _objectSize;
};
