#include "platform/notification/DesktopLocalNotification.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "engine/Log.h"
#include "platform/notification/Notifier.h"
#include "platform/notification/PendingNotifications.h"
#include "platform/plugin/PluginNames.h"

extern char** environ;

namespace Vesk::Notification {
namespace {

using Plugin::PluginArgs;
using Plugin::PluginError;
using Plugin::PluginType;

std::string NewToken() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string t;
  for (int i = 0; i < 32; ++i) t += hex[rd() & 0xf];
  return t;
}

// In a session of its own, so that closing the game's terminal or group
// does not end it; its standard streams on /dev/null and nothing else of ours
// open, so that it never holds the terminal or a pipe of whoever started the
// game (a caller reading the game's output to its end would wait for the
// notification). Reaped while we live.
pid_t SpawnNotifier(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  // It outlives the game: it must not hold the game's files, sockets or locks.
  posix_spawn_file_actions_addclosefrom_np(&files, 3);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &files, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) throw PluginError("cannot start " + argv[0] + ": " + std::strerror(rc));
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return pid;
}

}  // namespace

void ScheduleDesktopNotification(const DesktopNotificationConfig& config,
                                 const std::string& message, const std::string& title,
                                 std::int32_t delaySeconds, std::int32_t number) {
  PendingNotifications pending(config.dataDir, config.executable);
  pending.Cancel(number);
  NotifierRequest req;
  req.number = number;
  // Rounded up to the next whole second: never earlier than asked.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  const std::int64_t now = (ms + 999) / 1000;
  req.due = now + std::max<std::int32_t>(0, delaySeconds);
  req.title = title;
  req.message = message;
  req.icon = config.icon;
  req.token = NewToken();
  req.dataDir = config.dataDir;
  const pid_t pid = SpawnNotifier(NotifierCommand(config.executable, req));
  PendingNotification rec;
  rec.number = number;
  rec.due = req.due;
  rec.title = title;
  rec.message = message;
  rec.pid = pid;
  rec.token = req.token;
  // posix_spawn returns after the exec: the start time and command line are final.
  if (auto start = PendingNotifications::ProcessStartTime(pid)) rec.startTime = *start;
  if (!pending.Put(rec)) {
    // Without its record nothing could ever cancel it.
    ::kill(pid, SIGTERM);
    throw PluginError("cannot record notification " + std::to_string(number) + " in " +
                      pending.dir().string());
  }
  engine::Log::Debug("notification {} due in {} s (process {})", number, req.due - now, pid);
}

Plugin::PluginClass DesktopLocalNotificationClass(DesktopNotificationConfig config) {
  namespace N = Plugin::Names;
  Plugin::PluginClass cls;
  cls.name = N::kLocalNotification;
  cls.methods.push_back(
      {N::kAddLocalNotification,
       {PluginType::kString, PluginType::kString, PluginType::kInt, PluginType::kInt},
       [config](Plugin::PluginInstance&, const PluginArgs& a) {
         ScheduleDesktopNotification(config, Plugin::StringArg(a, 0), Plugin::StringArg(a, 1),
                                     Plugin::IntArg(a, 2), Plugin::IntArg(a, 3));
       }});
  cls.methods.push_back(
      {N::kCancelLocalNotification,
       {PluginType::kInt},
       [config](Plugin::PluginInstance&, const PluginArgs& a) {
         PendingNotifications(config.dataDir, config.executable).Cancel(Plugin::IntArg(a, 0));
       }});
  return cls;
}

}  // namespace Vesk::Notification
