#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Every scene the executable can start on or load.
void RegisterScenes(engine::Engine& engine);
// The scene a plain start opens: the splash in a window; the counter
// headless or offscreen, where nobody touches a title.
std::string StartScene(const Options& options);

// Runs the game until it quits; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
