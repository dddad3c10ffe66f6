#include "screens/OpenPurchaseScreen.h"

#include "engine/Log.h"

namespace Vesk::Scene {

void OpenPurchaseScreen() {
  engine::Log::Debug("purchase screen requested; it is not built yet");
}

}  // namespace Vesk::Scene
