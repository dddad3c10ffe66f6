#pragma once
// The desktop's pending notifications: one record per number in the data
// directory's "notifications" folder, naming the waiting process that will
// show it. A record is trusted only while that process is alive, ours (our
// user, our executable), and the same one (start time and token); any other
// record is stale and goes. A record is read only from a small regular file
// (never through a link, never from a FIFO or a device), and written through
// a temporary file created afresh. Every operation holds the folder's lock,
// so the game and the waiting processes never see a half-written record.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vesk::Notification {

struct PendingNotification {
  std::int32_t number = 0;
  std::int64_t due = 0;  // Unix seconds
  std::string title;
  std::string message;
  pid_t pid = 0;
  std::uint64_t startTime = 0;  // the process's start, in clock ticks since boot
  std::string token;            // also on the process's command line
};

class PendingNotifications {
 public:
  // executable: the program the waiting processes run (default: this one).
  explicit PendingNotifications(const std::filesystem::path& dataDir,
                                std::filesystem::path executable = {});

  // Writes the record, replacing one of the same number; false (logged) when it cannot.
  bool Put(const PendingNotification& record);
  // The live records by number; stale ones are removed on the way.
  std::vector<PendingNotification> List();
  // Ends the waiting process of that number after checking it is ours (the
  // check and the signal address the same process, even if its id is reused
  // meanwhile), and removes the record. True when a process was ended.
  bool Cancel(std::int32_t number);
  // The waiting process is done: its record goes, unless a newer one took its place.
  void Finish(std::int32_t number, const std::string& token);

  // The record's process is alive, runs as our user and the executable,
  // started when recorded and carries the record's token on its command line.
  static bool IsOurs(const PendingNotification& record, const std::filesystem::path& executable);
  bool IsOurs(const PendingNotification& record) const { return IsOurs(record, exe_); }
  // Records larger than this are not ours.
  static constexpr std::size_t kMaxRecordBytes = 64 * 1024;
  static std::optional<std::uint64_t> ProcessStartTime(pid_t pid);
  // A record from its file's text; throws std::exception naming the fault.
  static PendingNotification ParseRecord(std::string_view text);

  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path File(std::int32_t number) const;
  std::optional<PendingNotification> Read(const std::filesystem::path& file) const;

  std::filesystem::path dir_;
  std::filesystem::path exe_;
};

}  // namespace Vesk::Notification
