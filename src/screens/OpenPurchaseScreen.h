#pragma once
// Opens the food purchase screen over the counter, for controls outside the
// tab bar (the welcome-back card). Until the screen exists it only logs.

namespace Vesk::Scene {

void OpenPurchaseScreen();

}  // namespace Vesk::Scene
