#pragma once
// The money counter: shows an amount and releases the foods it reaches.

#include <cstdint>

#include "engine/Component.h"

namespace Vesk {
class DigitsContainerController;
}

class MoneyText : public engine::Component {
 public:
  void UpdateMoneyText();
  void UpdateMoneyText(std::int32_t currentMoney) { UpdateText(currentMoney); }
  void UpdateText(std::int32_t currentMoney);

 protected:
  void Awake() override;

 private:
  Vesk::DigitsContainerController* _moneyText = nullptr;
};
