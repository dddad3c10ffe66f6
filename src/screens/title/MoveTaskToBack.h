#pragma once

namespace Vesk::Scene::Title {

// Sends the app to the background without quitting, through the plug-in
// call "utility.AndroidUtils" "moveTaskToBack" (on the desktop: the window is
// minimised and the game pauses).
void MoveTaskToBack();

}  // namespace Vesk::Scene::Title
