/*
 * A forced choice, on or off, wins over the build type.
 */
#include "debug/DebugMode.h"

#include "platform/PlatformServices.h"

namespace Vesk::Debug {

bool DebugMode::IsEnabled() {
  return forced_.value_or(platform::PlatformServices::isDebugBuild());
}

}  // namespace Vesk::Debug
