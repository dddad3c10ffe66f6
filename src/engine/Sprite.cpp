/*
 * Turns a resource path into a sprite, which keeps the path even when no picture is found.
 */
#include "engine/Sprite.h"

#include "engine/Engine.h"

namespace engine {

Sprite Sprite::Load(std::string_view path) {
  Sprite s;
  s.path = std::string(path);
  if (const ImageInfo* info = Engine::Current().resources().Image(path)) {
    s.file = info->shared;
    s.nativeSize = info->nativeSize;
  }
  return s;
}

}  // namespace engine
