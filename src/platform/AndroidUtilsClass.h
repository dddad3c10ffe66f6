#pragma once
// "utility.AndroidUtils" on this platform: "moveTaskToBack" sends the app to
// the background through the running PlatformServices (the window is
// minimised and the game pauses). Without platform services the call fails.

#include "platform/plugin/PluginClass.h"

namespace platform {

Vesk::Plugin::PluginClass AndroidUtilsClass();

}  // namespace platform
