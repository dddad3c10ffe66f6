/*
 * Passes the game's notification requests to the plug-in class, withdrawing what is pending before
 * it adds number 0.
 */
#include "platform/notification/LocalNotification.h"

#include "data/save/SaveManager.h"
#include "platform/PlatformServices.h"
#include "platform/plugin/PluginNames.h"
#include "platform/plugin/PluginObject.h"

namespace N = Vesk::Plugin::Names;
using Vesk::Plugin::PluginObject;

void LocalNotification::Awake() {
  CancelLocalNotification();
}

void LocalNotification::CancelLocalNotification() {
  PluginObject plugin(N::kLocalNotification);
  // Stops at the first failed call. On the desktop, a number with nothing pending is not a
  // failure, so the loop goes on to 1.
  for (std::int32_t number : kNumbers)
    if (!plugin.Call(N::kCancelLocalNotification, {number})) return;
}

void LocalNotification::AddLocalNotification(const std::string& mes, std::int64_t time) {
  // Comes before the settings check, so an earlier notification is withdrawn even when
  // notifications are switched off.
  CancelLocalNotification();
  auto* save = Vesk::SaveData::SaveManager::Instance();
  if (save && save->SystemMenu.isNotificationDisabled) return;
  // The platform takes a 32-bit delay: the low 32 bits, as the game always passed.
  const auto delay = static_cast<std::int32_t>(static_cast<std::uint32_t>(time & 0xffffffffLL));
  PluginObject plugin(N::kLocalNotification);
  (void)plugin.Call(N::kAddLocalNotification,
                    {mes, platform::PlatformServices::shownName(), delay, std::int32_t{0}});
}
