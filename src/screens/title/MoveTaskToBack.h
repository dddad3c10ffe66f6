#pragma once

namespace Vesk::Scene::Title {

// Sends the app to the background without quitting (on the desktop: the
// window is minimised and the game pauses).
void MoveTaskToBack();

}  // namespace Vesk::Scene::Title
