#pragma once
// The page around the browser build: the save flushed to the browser's
// storage after each save, the tab's visibility as going to the background
// and back, and the browser's back as the back key.

namespace engine {
class Engine;
}
namespace platform {
class PlatformServices;
}

namespace app {

// Ties the running game to the page; both live until the page closes.
void StartWebSession(engine::Engine& engine, platform::PlatformServices& services);

}  // namespace app
