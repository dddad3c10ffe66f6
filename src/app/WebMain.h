#pragma once
// The page around the browser build: the save flushed to the browser's
// storage after each save, the tab's visibility as going to the background
// and back, the browser's back as the back key, and sound from the first touch.

#include <functional>

namespace engine {
class Engine;
}
namespace platform {
class PlatformServices;
}

namespace app {

// Ties the running game to the page; both live until the page closes.
// openAudio runs once, in the first touch, click or key that lets the page
// start sound (opening it earlier only earns the browser's warning).
void StartWebSession(engine::Engine& engine, platform::PlatformServices& services,
                     std::function<void()> openAudio);

}  // namespace app
