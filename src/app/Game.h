#pragma once

#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Every scene the executable can start on or load.
void RegisterScenes(engine::Engine& engine);
// The scene a plain start opens.
std::string StartScene();

// Runs the game until it quits; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
