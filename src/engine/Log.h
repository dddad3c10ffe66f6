#pragma once
// The debug log and the error log. Both go to the log file of the data
// directory (appended, rotated at 5 MB, three old files kept); the console
// shows warnings and errors, everything when verbose. Warnings and errors reach the
// file at once, other lines within a second (Tick) and at Close.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  static constexpr std::size_t kMaxFileSize = 5 * 1024 * 1024;
  static constexpr std::size_t kMaxOldFiles = 3;

  // Console only, errors, until Open is called. A file that cannot be opened
  // leaves the log on the console, said once; returns whether the file is open.
  static bool Open(const std::filesystem::path& logFile, bool verbose);
  // Flushes the file when a second has passed since it last was.
  static void Tick();
  static void SetVerbose(bool verbose);
  static void Close();

  template <class... Args>
  static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().info(fmt, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().warn(fmt, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().error(fmt, std::forward<Args>(args)...);
  }
  static void DebugText(const std::string& text) { Get().info(text); }
  static void ErrorText(const std::string& text) { Get().error(text); }

  static spdlog::logger& Get();
  static void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
  static void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
};

// Records every line logged while it lives (for tests and the simulator).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> Lines() const;  // "level: message"
  bool Contains(const std::string& text) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
