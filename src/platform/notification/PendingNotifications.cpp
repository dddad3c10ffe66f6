#include "platform/notification/PendingNotifications.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Log.h"

namespace Vesk::Notification {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// flock on the folder's lock file for the lifetime of the object.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir) {
    fd_ = ::open((dir / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

PendingNotifications::PendingNotifications(const fs::path& dataDir)
    : dir_(dataDir / "notifications") {
  std::error_code ec;
  fs::create_directories(dir_, ec);
}

fs::path PendingNotifications::File(std::int32_t number) const {
  return dir_ / (std::to_string(number) + ".json");
}

std::optional<PendingNotification> PendingNotifications::Read(const fs::path& file) const {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  try {
    const Json j = Json::parse(ReadFile(file));
    PendingNotification r;
    r.number = j.at("number").get<std::int32_t>();
    r.due = j.at("due").get<std::int64_t>();
    r.title = j.at("title").get<std::string>();
    r.message = j.at("message").get<std::string>();
    r.pid = j.at("pid").get<pid_t>();
    r.startTime = j.at("startTime").get<std::uint64_t>();
    r.token = j.at("token").get<std::string>();
    return r;
  } catch (const std::exception& e) {
    engine::Log::Error("notifications: unreadable record {}: {}", file.string(), e.what());
    return std::nullopt;
  }
}

bool PendingNotifications::Put(const PendingNotification& r) {
  FolderLock lock(dir_);
  const Json j = {{"number", r.number},   {"due", r.due}, {"title", r.title},
                  {"message", r.message}, {"pid", r.pid}, {"startTime", r.startTime},
                  {"token", r.token}};
  const fs::path file = File(r.number);
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << j.dump() << '\n';
    if (!out) {
      engine::Log::Error("notifications: cannot write {}", tmp.string());
      return false;
    }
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
  if (!fs::exists(file, ec)) return false;
  bool ended = false;
  if (auto r = Read(file); r && IsOurs(*r)) {
    if (::kill(r->pid, SIGTERM) == 0)
      ended = true;
    else
      engine::Log::Error("notifications: cannot end process {}: {}", r->pid, std::strerror(errno));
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
  const std::string stat = ReadFile(fs::path("/proc") / std::to_string(pid) / "stat");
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

bool PendingNotifications::IsOurs(const PendingNotification& r) {
  if (r.pid <= 1 || r.token.empty()) return false;
  const fs::path proc = fs::path("/proc") / std::to_string(r.pid);
  // Our user owns the process's /proc folder.
  struct ::stat info = {};
  if (::stat(proc.c_str(), &info) != 0 || info.st_uid != ::getuid()) return false;
  const auto start = ProcessStartTime(r.pid);
  if (!start || *start != r.startTime) return false;
  // A zombie has an empty command line and is not waiting any more.
  const std::string cmdline = ReadFile(proc / "cmdline");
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
