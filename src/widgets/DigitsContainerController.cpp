/*
 * Builds one child per decimal digit from the template, replacing the earlier children when the
 * number changes.
 */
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
  // The field starts at -1, which no accepted number equals, so the first call builds digits even
  // for 0.
  if (number == _currentNumber) return;
  DestroyAllDigits();
  _currentNumber = number;
  const std::string digits = std::to_string(number);
  for (char ch : digits) {
    engine::Object* d =
        digitTemplate ? engine::Instantiate(digitTemplate, &object(), false) : nullptr;
    if (!d) continue;
    if (auto* img = d->GetComponent<engine::ui::Image>())
      img->sprite = numberSprites[static_cast<size_t>(ch - '0')];
    // A number longer than the field is drawn smaller rather than over its edge.
    const engine::Vec2 size = d->transform().size;
    const float room = transform().size.x;
    const float need = size.x * static_cast<float>(digits.size());
    // Five digits 40 wide need 200; in a room of 150 each is scaled by 0.75 to a width of 30, its
    // height shrinking alike.
    if (room > 0 && need > room) d->transform().size = size * (room / need);
  }
}

void DigitsContainerController::DestroyAllDigits() {
  for (size_t i = 0; i < object().childCount(); ++i) engine::Destroy(object().child(i));
}

}  // namespace Vesk
