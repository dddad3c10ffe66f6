/*
 * Sizes the rectangle from the sprite being shown, override included.
 */
#include "engine/ui/Image.h"

#include "engine/Transform.h"

namespace engine::ui {

void Image::SetNativeSize() {
  const Sprite& s = activeSprite();
  if (!s.empty()) transform().size = s.nativeSize;
}

}  // namespace engine::ui
