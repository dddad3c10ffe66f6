// Feeds arbitrary bytes to the notifier's record reader (the files in the
// data directory's "notifications" folder). A refusal is a std::exception;
// a crash, a hang or a sanitizer report (a float or an out-of-range number
// cast to an id) is a finding.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/notification/PendingNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)Vesk::Notification::PendingNotifications::ParseRecord(text);
  } catch (const std::exception&) {
  }
  return 0;
}
