#pragma once
// The money incentive: ten times the pot price, paid after a moment with a
// coin flying to the money counter.

#include <cstdint>

#include "engine/Component.h"

class FeverMoneyPopup : public engine::Component {
 public:
  static constexpr float INCENTIVE_MONEY_END_TIME = 1.5f;
  std::int32_t money() const { return _money; }

 protected:
  void Start() override;

 private:
  void Pay();
  std::int32_t _money = 0;
};
