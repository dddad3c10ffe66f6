// Feeds arbitrary bytes to the settings file reader (assets/settings.json and
// the user's own), through a file as the game reads it. A refusal is
// SettingsError, naming the file; anything else escaping, a crash or a
// sanitizer report is a finding.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/ads/AdSettings.h"

namespace {

// One in-memory file, rewritten for each input.
int File() {
  static const int fd = [] {
    const int f = ::memfd_create("settings.json", MFD_CLOEXEC);
    if (f < 0) std::abort();
    return f;
  }();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = File();
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
    std::abort();
  ads::AdSettings settings;
  try {
    settings.MergeFile("/proc/self/fd/" + std::to_string(fd));
  } catch (const ads::SettingsError&) {
  }
  return 0;
}
