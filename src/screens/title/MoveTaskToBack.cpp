#include "screens/title/MoveTaskToBack.h"

#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginObject.h"

namespace Vesk::Scene::Title {

void MoveTaskToBack() {
  // A failure is logged by the bridge and changes nothing.
  Vesk::Plugin::PluginObject utils(Vesk::Plugin::Names::kAndroidUtils);
  (void)utils.Call(Vesk::Plugin::Names::kMoveTaskToBack);
}

}  // namespace Vesk::Scene::Title
