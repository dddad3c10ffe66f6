#pragma once
// The waiting process behind a desktop notification ("yatai notify-at"): it
// sleeps until the due time, shows the notification through the session
// bus's notification service and removes its pending record.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vesk::Notification {

struct NotifierRequest {
  std::int32_t number = 0;
  std::int64_t due = 0;  // Unix seconds
  std::string title;
  std::string message;
  std::string icon;  // an icon name or a file path
  std::string token;
  std::filesystem::path dataDir;
};

// The command line that starts a notifier through the executable exe.
std::vector<std::string> NotifierCommand(const std::filesystem::path& exe,
                                         const NotifierRequest& request);

// Waits, shows, cleans up. 0 when shown; 1 when the service failed (said on stderr).
int RunNotifier(const NotifierRequest& request);

}  // namespace Vesk::Notification
