#pragma once
// The "WidgetGallery" scene: each UI widget in a few states, for looking at
// the engine's drawing and touching it (and for the screenshot test).

#include <filesystem>

namespace engine {
class Scene;
}

namespace app {

inline constexpr const char* kWidgetGalleryScene = "WidgetGallery";

// Builds the gallery; its pictures come from pictureDir.
void BuildWidgetGallery(engine::Scene& scene, const std::filesystem::path& pictureDir);

}  // namespace app
