/*
 * Covers both ends of a hand-over between processes: NotifierCommand turns a request into
 * arguments for a new process, and RunNotifier acts on such a request once there.
 */
#include "platform/notification/Notifier.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "platform/notification/PendingNotifications.h"
#include "platform/plugin/PluginClass.h"
#include "platform/plugin/desktop/SessionBus.h"

namespace Vesk::Notification {

// PendingNotifications::IsOurs searches the process's command line for exactly notify-at and
// --token= with the token. If either spelling changed here alone, Cancel would drop the record
// without ending the process.
std::vector<std::string> NotifierCommand(const std::filesystem::path& exe,
                                         const NotifierRequest& r) {
  // Values after '=' so that a text starting with '-' stays a value.
  return {exe.string(),
          "--data-dir=" + r.dataDir.string(),
          "notify-at",
          "--at=" + std::to_string(r.due),
          "--number=" + std::to_string(r.number),
          "--title=" + r.title,
          "--message=" + r.message,
          "--icon=" + r.icon,
          "--token=" + r.token};
}

int RunNotifier(const NotifierRequest& r) {
  using Clock = std::chrono::system_clock;
  // With 12 s left the loop sleeps 5, 5 and 2 s; a due time already past shows the notification at
  // once.
  const auto due = Clock::time_point(std::chrono::seconds(r.due));
  // Short naps follow the clock when it is set or the machine sleeps.
  for (auto now = Clock::now(); now < due; now = Clock::now())
    std::this_thread::sleep_for(std::min<Clock::duration>(due - now, std::chrono::seconds(5)));
  int rc = 0;
  try {
    Plugin::Desktop::Notify(r.title, r.icon, r.title, r.message);
  } catch (const Plugin::PluginError& e) {
    std::cerr << "yatai: notification " << r.number << " not shown: " << e.what() << "\n";
    rc = 1;
  }
  // Reached after a PluginError too, so a notification that could not be shown does not stay
  // recorded as pending.
  PendingNotifications(r.dataDir).Finish(r.number, r.token);
  return rc;
}

}  // namespace Vesk::Notification
