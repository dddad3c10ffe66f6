#include "widgets/DigitsContainerController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace Vesk {

void DigitsContainerController::SetNumber(std::int32_t number) {
  if (number < 0) {
    engine::Log::Error("Number must be positive.");
    return;
  }
  if (number == _currentNumber) return;
  DestroyAllDigits();
  _currentNumber = number;
  for (char ch : std::to_string(number)) {
    engine::Object* d =
        digitTemplate ? engine::Instantiate(digitTemplate, &object(), false) : nullptr;
    if (!d) continue;
    if (auto* img = d->GetComponent<engine::ui::Image>())
      img->sprite = numberSprites[static_cast<size_t>(ch - '0')];
  }
}

void DigitsContainerController::DestroyAllDigits() {
  for (size_t i = 0; i < object().childCount(); ++i) engine::Destroy(object().child(i));
}

}  // namespace Vesk
