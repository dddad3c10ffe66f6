#pragma once

#include "app/Options.h"

namespace app {

// Runs the game until it quits; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
