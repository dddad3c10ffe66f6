#pragma once
// The game's frame loop on the platform: on the desktop a plain loop; in the
// browser the animation callback runs the frames at the target rate, so that
// nothing blocks and nothing waits busily.

#include <functional>

namespace platform {

// Calls frame until it returns false, then returns finish's result. In the
// browser this never returns: the page runs on, and finish runs when a frame
// ends the loop. targetFps paces the browser's callbacks (the desktop's frame
// paces itself).
int RunMainLoop(int targetFps, std::function<bool()> frame, std::function<int()> finish);

}  // namespace platform
