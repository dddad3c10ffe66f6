#include "services/share/desktop/PictureFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/plugin/PluginClass.h"

extern char** environ;

namespace Vesk::SnsModal::Desktop {
namespace {

namespace fs = std::filesystem;

// The first line xdg-user-dir prints, or nothing.
std::string AskXdgUserDir() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  char prog[] = "xdg-user-dir", arg[] = "PICTURES";
  char* argv[] = {prog, arg, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog, &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::waitpid(pid, nullptr, 0);
  }
  ::close(fds[0]);
  if (auto nl = out.find('\n'); nl != std::string::npos) out.resize(nl);
  return out;
}

}  // namespace

fs::path PictureFolder() {
  fs::path base;
  const char* home = std::getenv("HOME");
  // A relative value is ignored, as for the XDG base directories.
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR");
      xdg && *xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else if (std::string asked = AskXdgUserDir();
             !asked.empty() && fs::path(asked).is_absolute() && (!home || asked != home)) {
    base = asked;
  } else {
    base = fs::path(home && *home ? home : "/tmp") / "Pictures";
  }
  return base / "Yatai";
}

fs::path CopyAsNewPicture(const fs::path& source, const fs::path& folder) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw Plugin::PluginError("cannot read the picture " + source.string());
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Plugin::PluginError("cannot create " + folder.string() + ": " + ec.message());

  const std::time_t now = std::time(nullptr);
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  for (int n = 1; n < 1000; ++n) {
    const std::string name =
        std::string("Yatai-") + stamp + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png";
    const fs::path target = folder / name;
    // O_EXCL: an existing file of that name is never opened, let alone replaced.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0)
      throw Plugin::PluginError("cannot write " + target.string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    const bool ok = done == bytes.size() && ::close(fd) == 0;
    if (!ok) {
      fs::remove(target, ec);
      throw Plugin::PluginError("cannot write " + target.string());
    }
    return target;
  }
  throw Plugin::PluginError("no free picture name in " + folder.string());
}

}  // namespace Vesk::SnsModal::Desktop
