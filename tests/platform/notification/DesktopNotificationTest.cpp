// The desktop notifier for real: its own session bus (dbus-daemon started
// here), a stand-in notification service, and yatai notify-at processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "../../ChildProcess.h"
#include "../../stall/StallSim.h"
#include "platform/notification/DesktopLocalNotification.h"
#include "platform/notification/Notifier.h"
#include "platform/notification/PendingNotifications.h"
#include "platform/plugin/PluginClass.h"
#include "platform/plugin/PluginRegistry.h"

namespace {

namespace fs = std::filesystem;
using namespace Vesk::Notification;
using namespace std::chrono_literals;

using Child = testutil::ChildProcess;

std::string ReadAll(const fs::path& f) {
  std::ifstream in(f);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Polls until done() holds or limit passes; true when it held.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// The command line of the process with that /proc folder. A process that has
// exited (or is a zombie waiting to be reaped) has none; one reaped after the
// open fails the read with ESRCH, which std::ifstream would throw.
std::string CommandLine(const fs::path& proc) {
  const int fd = ::open((proc / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string cmd;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) cmd.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return n < 0 ? std::string() : cmd;
}

bool Running(pid_t pid) {
  return !CommandLine(fs::path("/proc") / std::to_string(pid)).empty();
}

// Whether a live process has `needle` in its command line.
bool AnyProcessNames(const std::string& needle) {
  for (const auto& e : fs::directory_iterator("/proc"))
    if (CommandLine(e.path()).find(needle) != std::string::npos) return true;
  return false;
}

class DesktopNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("yatai-notify-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS")) oldBus = a;
    // A session bus with no service files: nothing is started on demand.
    std::ofstream(dir / "bus.conf")
        << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
           "<auth>EXTERNAL</auth><policy context=\"default\">"
           "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
           "<allow own=\"*\"/></policy></busconfig>\n";
    bus = std::make_unique<Child>(
        std::vector<std::string>{"dbus-daemon", "--config-file=" + (dir / "bus.conf").string(),
                                 "--nofork", "--nopidfile", "--print-address=1"});
    const std::string address = bus->Line();
    ASSERT_FALSE(address.empty()) << "dbus-daemon did not start";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    config.dataDir = dir / "data";
    config.executable = YATAI_EXECUTABLE;
    config.icon = "yatai";
  }
  void TearDown() override {
    // Notifiers still waiting are this test's: the records name them.
    if (!config.dataDir.empty()) {
      PendingNotifications pending(config.dataDir, config.executable);
      for (const auto& r : pending.List()) pending.Cancel(r.number);
    }
    server.reset();
    bus.reset();
    if (oldBus.empty())
      ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
      ::setenv("DBUS_SESSION_BUS_ADDRESS", oldBus.c_str(), 1);
    fs::remove_all(dir);
  }
  void StartServer() {
    server = std::make_unique<Child>(
        std::vector<std::string>{NOTIFICATION_SERVER, (dir / "shown.txt").string()});
    ASSERT_EQ(server->Line(), "ready");
  }
  std::string Shown() { return ReadAll(dir / "shown.txt"); }
  // When the stand-in service last wrote a notification, in seconds since the epoch.
  double ShownAt() {
    struct stat st {};
    if (::stat((dir / "shown.txt").c_str(), &st) != 0) return 0;
    return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
  }

  fs::path dir;
  std::string oldBus;
  std::unique_ptr<Child> bus, server;
  DesktopNotificationConfig config;
};

TEST_F(DesktopNotificationTest, ShowsTitleAndTextAtTheDueTimeAndCancelShowsNothing) {
  StartServer();
  ScheduleDesktopNotification(config, "The pot is empty.", "Yatai", 2, 0);
  ScheduleDesktopNotification(config, "never shown", "Yatai", 2, 1);
  PendingNotifications pending(config.dataDir, config.executable);
  auto list = pending.List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].message, "The pot is empty.");
  EXPECT_TRUE(pending.Cancel(1));
  EXPECT_TRUE(WaitFor([&] { return !Running(list[1].pid); }, 5s)) << "the cancelled one ended";

  ASSERT_TRUE(WaitFor([&] { return Shown().ends_with('\n'); }, 6s));
  // A file's time comes from the kernel's coarse clock, a tick behind the real one.
  EXPECT_GE(ShownAt(), static_cast<double>(list[0].due) - 0.02) << "not before its time";
  EXPECT_EQ(Shown(), "Yatai\tThe pot is empty.\tyatai\n");
  EXPECT_TRUE(WaitFor([&] { return pending.List().empty(); }, 5s))
      << "the notifier removed its record";
}

TEST_F(DesktopNotificationTest, SchedulingTheSameNumberAgainReplacesTheWaitingProcess) {
  ScheduleDesktopNotification(config, "first", "Yatai", 600, 0);
  PendingNotifications pending(config.dataDir, config.executable);
  const pid_t first = pending.List().at(0).pid;
  ScheduleDesktopNotification(config, "second", "Yatai", 600, 0);
  const auto list = pending.List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].message, "second");
  EXPECT_NE(list[0].pid, first);
  // None of this process's files went with it.
  const int held = ::open((dir / "held").c_str(), O_WRONLY | O_CREAT, 0600);  // no CLOEXEC
  ScheduleDesktopNotification(config, "third", "Yatai", 600, 1);
  ::close(held);
  const pid_t third = pending.List().at(1).pid;
  for (const auto& e : fs::directory_iterator(fs::path("/proc") / std::to_string(third) / "fd")) {
    std::error_code ec;
    EXPECT_NE(fs::read_symlink(e.path(), ec), dir / "held") << e.path();
  }
  std::string listed;
  EXPECT_EQ(Child({YATAI_EXECUTABLE, "--data-dir", config.dataDir.string(), "notifications"})
                .Finish(&listed),
            0);
  EXPECT_NE(listed.find("0  "), std::string::npos) << listed;
  EXPECT_NE(listed.find(" s)  process " + std::to_string(list[0].pid) + "  Yatai: second"),
            std::string::npos)
      << listed;
  EXPECT_TRUE(WaitFor([&] { return !Running(first); }, 5s)) << "the first notifier was ended";
}

TEST_F(DesktopNotificationTest, ANotificationThatCannotBeRecordedIsNotLeftWaiting) {
  fs::create_directories(config.dataDir);
  std::ofstream(config.dataDir / "notifications") << "a file where the folder goes";
  StartServer();
  EXPECT_THROW(ScheduleDesktopNotification(config, "lost", "Yatai", 1, 0),
               Vesk::Plugin::PluginError);
  EXPECT_TRUE(WaitFor([&] { return !AnyProcessNames(config.dataDir.string()); }, 5s))
      << "its notifier was ended";
  EXPECT_EQ(Shown(), "");
}

TEST_F(DesktopNotificationTest, WithoutANotificationServiceTheFailureIsReportedAndTheRecordGoes) {
  NotifierRequest r;
  r.number = 0;
  r.due = 0;  // long past
  r.title = "Yatai";
  r.message = "m";
  r.token = "t";
  r.dataDir = config.dataDir;
  PendingNotifications pending(config.dataDir, config.executable);
  PendingNotification rec;
  rec.token = "t";
  pending.Put(rec);
  EXPECT_EQ(RunNotifier(r), 1);
  EXPECT_FALSE(fs::exists(pending.dir() / "0.json"));
}

TEST_F(DesktopNotificationTest,
       ARecordThatNamesSomeoneElsesProcessIsDroppedAndTheProcessLeftAlone) {
  PendingNotifications pending(config.dataDir, config.executable);
  // This test process: alive and ours, but no notifier, and not that token.
  PendingNotification r;
  r.number = 0;
  r.pid = ::getpid();
  r.startTime = PendingNotifications::ProcessStartTime(::getpid()).value();
  r.token = "abc";
  pending.Put(r);
  EXPECT_FALSE(pending.Cancel(0)) << "we are still here";
  // A process that is gone.
  r.pid = 0x3ffffff;
  pending.Put(r);
  EXPECT_TRUE(pending.List().empty());
  EXPECT_FALSE(fs::exists(pending.dir() / "0.json"));
}

TEST_F(DesktopNotificationTest, AProcessOfOursThatRunsAnotherProgramIsNeverEnded) {
  // Our user, its start time and token recorded, "notify-at" and the token on
  // its command line: everything but the executable.
  // (Its sleep ends with it: the two are one process group.)
  Child other({"sh", "-c", "sleep 600 & wait", "notify-at", "--token=abc"});
  ASSERT_GT(other.pid(), 0);
  PendingNotification r;
  r.number = 0;
  r.pid = other.pid();
  // The spawn returns before the kernel has set the new command line.
  for (int i = 0; i < 100 && !Running(r.pid); ++i) std::this_thread::sleep_for(10ms);
  r.startTime = PendingNotifications::ProcessStartTime(r.pid).value();
  r.token = "abc";
  PendingNotifications pending(config.dataDir, config.executable);
  ASSERT_TRUE(pending.Put(r));
  EXPECT_FALSE(PendingNotifications::IsOurs(r, config.executable));
  EXPECT_TRUE(PendingNotifications::IsOurs(r, "/bin/sh"))
      << "the same record is ours for the program it runs";
  EXPECT_FALSE(pending.Cancel(0)) << "no signal was sent";
}

TEST_F(DesktopNotificationTest, OnlySmallRegularFilesAreReadAndNoLinkIsFollowed) {
  PendingNotifications pending(config.dataDir, config.executable);
  const fs::path d = pending.dir();
  ASSERT_EQ(::mkfifo((d / "0.json").c_str(), 0600), 0);  // would block an open for reading
  fs::create_symlink("/dev/zero", d / "1.json");         // would read for ever
  std::ofstream(d / "2.json") << std::string(1 << 20, ' ') << "{}";
  // Listing (as the start and `yatai notifications` do) must come back.
  auto listed = std::async(std::launch::async, [&] { return pending.List(); });
  if (listed.wait_for(10s) != std::future_status::ready) {
    ADD_FAILURE() << "listing hangs on a FIFO";
    const int w = ::open((d / "0.json").c_str(), O_WRONLY | O_NONBLOCK);  // lets it go
    if (w >= 0) ::close(w);
  }
  EXPECT_TRUE(listed.get().empty());
  for (const char* name : {"0.json", "1.json", "2.json"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(d / name))) << name << " is not a record";

  // A link planted at the temporary name is replaced, its target untouched.
  std::ofstream(dir / "victim") << "keep";
  fs::create_symlink(dir / "victim", d / "3.json.tmp");
  PendingNotification r;
  r.number = 3;
  r.token = "t";
  ASSERT_TRUE(pending.Put(r));
  EXPECT_EQ(ReadAll(dir / "victim"), "keep");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / "3.json")));
  EXPECT_NE(ReadAll(d / "3.json").find("\"token\":\"t\""), std::string::npos);
}

// Processes end while they are checked (a notifier that has just shown its
// notification, or one just ended): one reaped between the open and the read
// of its /proc files is gone, not an error.
TEST_F(DesktopNotificationTest, AProcessThatEndsWhileBeingCheckedIsGone) {
  PendingNotification r;
  r.token = "t";
  for (int i = 0; i < 300; ++i) {
    Child ending({"/bin/true"});
    r.pid = ending.pid();
    ASSERT_GT(r.pid, 0);
    // Known until it is reaped, which happens on another thread while it is checked.
    r.startTime = PendingNotifications::ProcessStartTime(r.pid).value();
    std::thread reap([c = &ending] { c->Finish(); });
    try {
      // Its start time, not just any, in case the id is taken again.
      while (PendingNotifications::ProcessStartTime(r.pid) == r.startTime)
        PendingNotifications::IsOurs(r, "/bin/true");  // reads its command line too
    } catch (const std::exception& e) {
      ADD_FAILURE() << "process " << r.pid << ": " << e.what();
      reap.join();
      break;
    }
    reap.join();
  }
}

// The whole road: the game paused with food in the pot starts a real
// notifier for when the pot runs empty; the next main scene withdraws it.
TEST_F(DesktopNotificationTest, PausingTheGameStartsANotifierAndTheNextSceneEndsIt) {
  sim::SimOptions o;
  o.assetRoot = YATAI_TEST_ASSET_DIR;
  sim::Simulator sim(o);
  Vesk::Plugin::ScopedPluginClass desktop(DesktopLocalNotificationClass(config));
  sim.Begin(stalltest::Header());
  sim.Start();
  sim.FirstLaunch();
  sim.save().ServedFoodsAvailableTime = 5000.7f;
  const auto before = std::chrono::system_clock::now();
  sim.Pause();
  PendingNotifications pending(config.dataDir, config.executable);
  const auto list = pending.List();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].number, 0);
  EXPECT_NEAR(static_cast<double>(list[0].due) -
                  std::chrono::duration<double>(before.time_since_epoch()).count(),
              5000, 1.5);
  EXPECT_FALSE(list[0].message.empty());
  const pid_t notifier = list[0].pid;

  sim.Quit();
  sim.Start();
  EXPECT_TRUE(pending.List().empty());
  EXPECT_TRUE(WaitFor([&] { return !PendingNotifications::ProcessStartTime(notifier); }, 2s))
      << "the notifier was ended";
}

}  // namespace
