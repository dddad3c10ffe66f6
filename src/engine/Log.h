#pragma once
// The debug log and the error log. Both go to the log file of the data
// directory; the console shows errors, and everything when verbose.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Log {
 public:
  // Console only, errors, until Open is called.
  static void Open(const std::filesystem::path& logFile, bool verbose);
  static void SetVerbose(bool verbose);
  static void Close();

  template <class... Args>
  static void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().info(fmt, std::forward<Args>(args)...);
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
