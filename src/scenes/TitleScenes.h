#pragma once
// The scenes before the counter: the splash and the title (with the review
// prompt).

namespace engine {
class Engine;
}

namespace app {

// Registers "Splash" and "Title".
void RegisterTitleScenes(engine::Engine& engine);

}  // namespace app
