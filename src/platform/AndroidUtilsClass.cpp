/*
 * Builds a plugin class whose single method looks up the platform services at each call, not when
 * the class is built, so it may be registered before they exist.
 */
#include "platform/AndroidUtilsClass.h"

#include "platform/PlatformServices.h"
#include "platform/plugin/PluginNames.h"

namespace platform {

Vesk::Plugin::PluginClass AndroidUtilsClass() {
  Vesk::Plugin::PluginClass utils;
  utils.name = Vesk::Plugin::Names::kAndroidUtils;
  utils.methods.push_back(
      {Vesk::Plugin::Names::kMoveTaskToBack, {}, [](Vesk::Plugin::PluginInstance&, const auto&) {
         PlatformServices* p = PlatformServices::CurrentOrNull();
         if (!p) throw Vesk::Plugin::PluginError("no platform services to go to the background");
         p->MoveTaskToBack();
       }});
  return utils;
}

}  // namespace platform
