/*
 * Finds the folder for the player's pictures and copies pictures into it under new names. The
 * folder is worked out again on each call: from the environment, then by running xdg-user-dir and
 * reading its output through a pipe, then from a fixed default. Looking it up creates nothing; the
 * copy makes the folder.
 */
#include "services/share/desktop/PictureFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/NewFile.h"
#include "platform/plugin/PluginClass.h"

extern char** environ;

namespace Vesk::SnsModal::Desktop {
namespace {

namespace fs = std::filesystem;

// The first line xdg-user-dir prints, or nothing.
std::string AskXdgUserDir() {
  int fds[2];
  // With O_CLOEXEC the child keeps neither pipe end, only the copy that adddup2 puts on its
  // standard output.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  char prog[] = "xdg-user-dir", arg[] = "PICTURES";
  char* argv[] = {prog, arg, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog, &fa, nullptr, argv, environ);
  // The parent's write end is closed before reading; while it stayed open, read would never see
  // the end of the output.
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
    // With HOME unset or empty this gives /tmp/Pictures.
    base = fs::path(home && *home ? home : "/tmp") / "Pictures";
  }
  return base / "Yatai";
}

fs::path CopyAsNewPicture(const fs::path& source, const fs::path& folder) {
  // The source is opened before the folder is created, so an unreadable picture leaves no new
  // folder behind.
  std::ifstream in(source, std::ios::binary);
  if (!in) throw Plugin::PluginError("cannot read the picture " + source.string());
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Plugin::PluginError("cannot create " + folder.string() + ": " + ec.message());

  try {
    // O_EXCL: an existing file of that name is never opened, let alone replaced.
    return platform::WriteNewDatedFile(folder, "Yatai-", ".png", bytes, 0644);
  } catch (const std::runtime_error& e) {
    throw Plugin::PluginError(e.what());
  }
}

}  // namespace Vesk::SnsModal::Desktop
