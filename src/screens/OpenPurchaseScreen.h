#pragma once
// Opens the food purchase screen over the counter, for controls outside the
// tab bar (the welcome-back card), as a touch on its tab does.

namespace Vesk::Scene {

void OpenPurchaseScreen();

}  // namespace Vesk::Scene
