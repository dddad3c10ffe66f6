#include "screens/OpenPurchaseScreen.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/navigation/TabCanvasSwitter.h"

namespace Vesk::Scene {

void OpenPurchaseScreen() {
  // The same way as the player's touch on the tab, so the screen opens as it always does.
  engine::Engine* eng = engine::Engine::CurrentOrNull();
  engine::Object* bar = eng ? eng->Find("TabBar") : nullptr;
  engine::Object* tab = bar ? bar->Find("PurchaseTab") : nullptr;
  auto* switter = tab ? tab->GetComponent<TabCanvasSwitter>() : nullptr;
  if (!switter || !switter->OnLoadTemplate())
    engine::Log::Error("the purchase screen could not be opened: no purchase tab on the counter");
}

}  // namespace Vesk::Scene
