#include "screens/title/MoveTaskToBack.h"

#include "engine/Log.h"
#include "services/platform/PlatformServices.h"

namespace Vesk::Scene::Title {

// The one place to reroute through the plug-in call once it exists.
void MoveTaskToBack() {
  if (auto* p = platform::PlatformServices::CurrentOrNull())
    p->MoveTaskToBack();
  else
    engine::Log::Error("moveTaskToBack: no platform services");
}

}  // namespace Vesk::Scene::Title
