#pragma once
// A picture addressed by resource path. An empty sprite stands for a path
// with no asset: images show nothing for it, as the game expects.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/SharedPath.h"

namespace engine {

struct Sprite {
  std::string path;  // resource path, without extension
  SharedPath file;   // the asset file; empty when none
  Vec2 nativeSize;   // layout units

  bool empty() const { return file.empty(); }
  explicit operator bool() const { return !empty(); }
  float width() const { return nativeSize.x; }
  float height() const { return nativeSize.y; }

  // Through the current engine's resources; empty when there is no asset.
  static Sprite Load(std::string_view path);
};

}  // namespace engine
