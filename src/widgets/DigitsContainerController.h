#pragma once
// A number shown as a row of digit pictures, rebuilt only when it changes.

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace Vesk {

class DigitsContainerController : public engine::Component {
 public:
  engine::Template digitTemplate;
  std::array<engine::Sprite, 10> numberSprites;

  // Logs "Number must be positive." and changes nothing for a negative number.
  void SetNumber(std::int32_t number);
  void DestroyAllDigits();
  std::int32_t currentNumber() const { return _currentNumber; }

 private:
  std::int32_t _currentNumber = -1;
};

}  // namespace Vesk
