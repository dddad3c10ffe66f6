/*
 * Finds a free dated name by trying to create it, then writes all the bytes or leaves no file
 * behind.
 */
#include "platform/NewFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace platform {

fs::path WriteNewDatedFile(const fs::path& folder, std::string_view prefix,
                           std::string_view extension, std::string_view bytes, mode_t mode) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  // The first try has no suffix: a prefix "save" and extension ".dat" give
  // "save20240131-120000.dat", then "save20240131-120000-2.dat".
  for (int n = 1; n < 1000; ++n) {
    const fs::path file =
        folder / (std::string(prefix) + stamp + (n == 1 ? std::string() : "-" + std::to_string(n)) +
                  std::string(extension));
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Creating is itself the test for a free name, so two processes cannot both take it. Other
    // errors would repeat for each name and end the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0)
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    size_t done = 0;
    int failure = 0;
    while (done < bytes.size()) {
      const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        // A write of nothing sets no errno, so it is reported as a full disk.
        failure = w < 0 ? errno : ENOSPC;
        break;
      }
      done += static_cast<size_t>(w);
    }
    // Closing can report a delayed write error; an earlier failure keeps its own code.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
      ::unlink(file.c_str());  // half a file would only be refused later
      throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(failure));
    }
    return file;
  }
  throw std::runtime_error("no free file name in " + folder.string());
}

}  // namespace platform
