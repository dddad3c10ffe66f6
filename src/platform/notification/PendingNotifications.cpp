#include "platform/notification/PendingNotifications.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"

namespace Vesk::Notification {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// flock on the folder's lock file for the lifetime of the object.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir) {
    fd_ = ::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// Closes the descriptor with the object.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// A /proc file of a process; empty when the process is gone. One that ends
// after the open fails the read (ESRCH), which std::ifstream would throw.
std::string ReadProcFile(const fs::path& file) {
  Fd f(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (f.fd < 0) return {};
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(f.fd, buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      return {};
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

// The text of a record: a regular file of at most limit bytes, opened without
// following a link and without waiting on a FIFO. Throws what is wrong.
std::string ReadRecordFile(const fs::path& file, std::size_t limit) {
  Fd f(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (f.fd < 0)
    throw std::runtime_error(errno == ELOOP ? "a symbolic link, not a record"
                                            : std::string("cannot open: ") + std::strerror(errno));
  struct ::stat info = {};
  if (::fstat(f.fd, &info) != 0) throw std::runtime_error(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) throw std::runtime_error("not a regular file");
  if (static_cast<std::uint64_t>(info.st_size) > limit)
    throw std::runtime_error("larger than " + std::to_string(limit) + " bytes");
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(f.fd, buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("cannot read: ") + std::strerror(errno));
    }
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > limit)
      throw std::runtime_error("larger than " + std::to_string(limit) + " bytes");
  }
  return text;
}

// A descriptor that addresses one process for good (Linux 5.3); -1 when the
// kernel has none or the process is gone.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  errno = ENOSYS;
  return -1;
#endif
}

int SignalPidFd(int pidfd, int sig) {
#ifdef SYS_pidfd_send_signal
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, sig, nullptr, 0));
#else
  (void)pidfd;
  (void)sig;
  errno = ENOSYS;
  return -1;
#endif
}

// An integer member that fits T; nlohmann's get would cast a float or a
// larger value without a word.
template <class T>
T Integer(const Json& j, const char* key) {
  const Json& v = j.at(key);
  const bool fits =
      v.is_number_unsigned()
          ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max())
      : v.is_number_integer()
          ? v.get<std::int64_t>() >= std::int64_t(std::numeric_limits<T>::min()) &&
                (v.get<std::int64_t>() < 0 || std::uint64_t(v.get<std::int64_t>()) <=
                                                  std::uint64_t(std::numeric_limits<T>::max()))
          : false;
  if (!fits) throw std::runtime_error(std::string("\"") + key + "\" is not an integer in range");
  return v.is_number_unsigned() ? static_cast<T>(v.get<std::uint64_t>())
                                : static_cast<T>(v.get<std::int64_t>());
}

bool SameFile(const struct ::stat& a, const struct ::stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

PendingNotifications::PendingNotifications(const fs::path& dataDir, fs::path executable)
    : dir_(dataDir / "notifications"), exe_(std::move(executable)) {
  std::error_code ec;
  if (exe_.empty()) exe_ = fs::read_symlink("/proc/self/exe", ec);
  fs::create_directories(dir_, ec);
}

fs::path PendingNotifications::File(std::int32_t number) const {
  return dir_ / (std::to_string(number) + ".json");
}

std::optional<PendingNotification> PendingNotifications::Read(const fs::path& file) const {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
  try {
    return ParseRecord(ReadRecordFile(file, kMaxRecordBytes));
  } catch (const std::exception& e) {
    engine::Log::Error("notifications: unreadable record {}: {}", file.string(), e.what());
    return std::nullopt;
  }
}

PendingNotification PendingNotifications::ParseRecord(std::string_view text) {
  const Json j = Json::parse(text);
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  PendingNotification r;
  r.number = Integer<std::int32_t>(j, "number");
  r.due = Integer<std::int64_t>(j, "due");
  r.title = j.at("title").get<std::string>();
  r.message = j.at("message").get<std::string>();
  r.pid = Integer<pid_t>(j, "pid");
  r.startTime = Integer<std::uint64_t>(j, "startTime");
  r.token = j.at("token").get<std::string>();
  return r;
}

bool PendingNotifications::Put(const PendingNotification& r) {
  FolderLock lock(dir_);
  const Json j = {{"number", r.number},   {"due", r.due}, {"title", r.title},
                  {"message", r.message}, {"pid", r.pid}, {"startTime", r.startTime},
                  {"token", r.token}};
  const fs::path file = File(r.number);
  const fs::path tmp = file.string() + ".tmp";
  const std::string text = j.dump() + '\n';
  // Created afresh: whatever lies at the temporary name (a write cut short,
  // a planted link) is unlinked, never opened.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0)
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    engine::Log::Error("notifications: cannot create {}: {}", tmp.string(), std::strerror(errno));
    return false;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 || done != text.size()) {
    engine::Log::Error("notifications: cannot write {}", tmp.string());
    ::unlink(tmp.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    engine::Log::Error("notifications: cannot write {}: {}", file.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::vector<PendingNotification> PendingNotifications::List() {
  FolderLock lock(dir_);
  std::vector<PendingNotification> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    if (entry.path().extension() != ".json") continue;
    auto r = Read(entry.path());
    if (r && IsOurs(*r)) {
      out.push_back(std::move(*r));
    } else {
      fs::remove(entry.path(), ec);
    }
  }
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.number < b.number; });
  return out;
}

bool PendingNotifications::Cancel(std::int32_t number) {
  FolderLock lock(dir_);
  const fs::path file = File(number);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return false;
  bool ended = false;
  if (auto r = Read(file); r && r->pid > 1) {
    // Taken before the check: if the process ends and its id is reused
    // between the check and the signal, the signal finds no process.
    const Fd pidfd(OpenPidFd(r->pid));
    const bool byFd = pidfd.fd >= 0;
    const bool noPidFd = !byFd && (errno == ENOSYS || errno == EPERM);  // old kernel, sandbox
    if ((byFd || noPidFd) && IsOurs(*r)) {
      if ((byFd ? SignalPidFd(pidfd.fd, SIGTERM) : ::kill(r->pid, SIGTERM)) == 0)
        ended = true;
      else
        engine::Log::Error("notifications: cannot end process {}: {}", r->pid,
                           std::strerror(errno));
    }
  }
  fs::remove(file, ec);
  return ended;
}

void PendingNotifications::Finish(std::int32_t number, const std::string& token) {
  FolderLock lock(dir_);
  const fs::path file = File(number);
  if (auto r = Read(file); r && r->token == token) {
    std::error_code ec;
    fs::remove(file, ec);
  }
}

std::optional<std::uint64_t> PendingNotifications::ProcessStartTime(pid_t pid) {
  const std::string stat = ReadProcFile(fs::path("/proc") / std::to_string(pid) / "stat");
  // The command name may hold spaces and parentheses: fields start after the last ')'.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Field 22 of the file is the start time; 'state' (field 3) comes first here.
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return std::nullopt;
  try {
    return std::stoull(field);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool PendingNotifications::IsOurs(const PendingNotification& r, const fs::path& executable) {
  if (r.pid <= 1 || r.token.empty()) return false;
  const fs::path proc = fs::path("/proc") / std::to_string(r.pid);
  // Our user owns the process's /proc folder.
  struct ::stat info = {};
  if (::stat(proc.c_str(), &info) != 0 || info.st_uid != ::getuid()) return false;
  const auto start = ProcessStartTime(r.pid);
  if (!start || *start != r.startTime) return false;
  // It runs our executable: the same file, or (after an update replaced it)
  // the file that was at its path.
  struct ::stat ran = {}, ours = {};
  const bool same = ::stat((proc / "exe").c_str(), &ran) == 0 &&
                    ::stat(executable.c_str(), &ours) == 0 && SameFile(ran, ours);
  if (!same) {
    std::error_code ec;
    if (fs::read_symlink(proc / "exe", ec).string() != executable.string() + " (deleted)")
      return false;
  }
  // A zombie has an empty command line and is not waiting any more.
  const std::string cmdline = ReadProcFile(proc / "cmdline");
  bool notifier = false, token = false;
  std::string arg;
  std::istringstream args(cmdline);
  while (std::getline(args, arg, '\0')) {
    if (arg == "notify-at") notifier = true;
    if (arg == "--token=" + r.token) token = true;
  }
  return notifier && token;
}

}  // namespace Vesk::Notification
