#pragma once
// Flies a coin from a paying seat to the money counter; the counter takes
// the new amount when the coin lands.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"

class CoinFlyManager : public engine::Component {
 public:
  engine::Template _coinTemplate;
  engine::Object* _moveFromObj = nullptr;
  engine::Object* _moveToObj = nullptr;

  void StartAnima();
};

class CoinFly : public engine::Component {
 public:
  CoinFly();
  void StartAnima(engine::Vec3 startPos, engine::Vec3 endPos, std::int32_t money);
  void OnAnimationEnd();
  std::int32_t money() const { return _money; }

 private:
  std::int32_t _money = 0;
};
