#pragma once
// A picture, or a flat colour when it has no sprite at all. A sprite whose
// path names no asset shows nothing.

#include <optional>
#include <string_view>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { kSimple, kFilled };
  enum class FillMethod { kHorizontal, kVertical };

  Sprite sprite;
  // Shown instead of sprite while set (a button's pressed picture).
  std::optional<Sprite> overrideSprite;
  Type type = Type::kSimple;
  // Filled: the share of the picture shown, from fillOrigin (0 left/bottom, 1 right/top).
  FillMethod fillMethod = FillMethod::kHorizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  // Keep the picture's aspect ratio inside the rectangle.
  bool preserveAspect = false;

  void SetSprite(std::string_view path) { sprite = Sprite::Load(path); }
  // The rectangle takes the sprite's native size; nothing without a picture.
  void SetNativeSize();

  const Sprite& activeSprite() const { return overrideSprite ? *overrideSprite : sprite; }
  // No sprite was ever given: draw the flat colour.
  bool isFlatColor() const { return activeSprite().path.empty() && activeSprite().empty(); }
};

}  // namespace engine::ui
