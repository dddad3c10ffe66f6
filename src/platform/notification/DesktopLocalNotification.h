#pragma once
// The desktop's "localnotification.LocalNotification": a notification is a
// detached notifier process of our own executable, recorded among the data
// directory's pending notifications, so that it fires after the game quits
// and cancel finds exactly that process.

#include <filesystem>
#include <string>

#include "platform/plugin/PluginClass.h"

namespace Vesk::Notification {

struct DesktopNotificationConfig {
  std::filesystem::path dataDir;
  std::filesystem::path executable;  // the program with the notify-at command
  std::string icon;
};

Plugin::PluginClass DesktopLocalNotificationClass(DesktopNotificationConfig config);

// Schedules one notification: replaces a pending one of the same number.
// Throws Plugin::PluginError when the notifier cannot be started.
void ScheduleDesktopNotification(const DesktopNotificationConfig& config,
                                 const std::string& message, const std::string& title,
                                 std::int32_t delaySeconds, std::int32_t number);

}  // namespace Vesk::Notification
