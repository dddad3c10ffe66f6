/*
 * Feeds one process-wide spdlog logger whose sinks are the console, an optional log file and any
 * sinks attached from outside, such as captures. The state behind it is built on first use, so
 * lines can be logged before a file is open. Opening puts the file sink beside the console,
 * ticking flushes it about once a second, and closing flushes and detaches it. Whatever changes
 * the sinks or their levels then recomputes the logger's own level, which decides whether a line
 * gets formatted at all.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

namespace engine {
namespace {

// The log file, which never stops the game: the first write or flush that
// fails (a full disk) says so on the console once and turns the file off.
class FileSink : public spdlog::sinks::sink {
 public:
  // The rotating sink opens the file right here and throws spdlog_ex when it can't; Open catches
  // that, so a FileSink that exists began with an open file.
  FileSink(std::string path, std::shared_ptr<spdlog::sinks::sink> console)
      : path_(std::move(path)),
        file_(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path_, Log::kMaxFileSize,
                                                                     Log::kMaxOldFiles)),
        console_(std::move(console)) {}

  void log(const spdlog::details::log_msg& msg) override {
    Guard([&] { file_->log(msg); });
  }
  void flush() override {
    Guard([&] { file_->flush(); });
  }
  void set_pattern(const std::string& pattern) override { file_->set_pattern(pattern); }
  void set_formatter(std::unique_ptr<spdlog::formatter> f) override {
    file_->set_formatter(std::move(f));
  }
  bool failed() const { return failed_; }

 private:
  // Runs one write or flush. After the first failure it returns at once, so the error is reported
  // a single time and later lines skip the file.
  template <class Fn>
  void Guard(Fn fn) {
    if (failed_) return;
    // Tick calls flush() directly, outside the logger's own error handling, so an exception let
    // through here would reach Tick's caller.
    try {
      fn();
    } catch (const std::exception& e) {
      failed_ = true;
      // Straight to the console sink: the logger is in the middle of this line.
      const std::string text =
          "cannot write the log file " + path_ + " (" + e.what() + "); logging to the console only";
      console_->log(spdlog::details::log_msg("yatai", spdlog::level::err, text));
      console_->flush();
    }
  }

  std::string path_;
  std::shared_ptr<spdlog::sinks::sink> file_;
  std::shared_ptr<spdlog::sinks::sink> console_;
  std::atomic<bool> failed_{false};
};

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> console;
  // Null while no log file is open; Tick and Close test this to do nothing.
  std::shared_ptr<FileSink> file;
  // Set by Open and by Tick's own flushes; the immediate flush after a warning doesn't move it.
  std::chrono::steady_clock::time_point lastFlush;
};

// The logger only formats what some sink will take: with the console at
// errors and no file, debug lines cost nothing.
void UpdateLevel(LogState& s);

LogState& State() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together.
  static LogState s = [] {
    LogState st;
    st.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    st.console->set_level(spdlog::level::warn);
    st.console->set_pattern("%^%l%$: %v");
    st.logger = std::make_shared<spdlog::logger>("yatai", spdlog::sinks_init_list{st.console});
    // A warning or error flushes the sinks at once; lower lines wait for Tick or Close.
    st.logger->flush_on(spdlog::level::warn);
    UpdateLevel(st);
    return st;
  }();
  return s;
}

void UpdateLevel(LogState& s) {
  // off is the highest level, so each sink can only lower it. With the console alone at warn the
  // result is warn and Debug's info lines are dropped early; a sink left at spdlog's default,
  // trace, brings it down to trace.
  auto lowest = spdlog::level::off;
  for (const auto& sink : s.logger->sinks()) lowest = std::min(lowest, sink->level());
  s.logger->set_level(lowest);
}

}  // namespace

spdlog::logger& Log::Get() {
  return *State().logger;
}

bool Log::Open(const std::filesystem::path& logFile, bool verbose) {
  auto& s = State();
  // Detaches a file from an earlier Open, so at most one log file is attached at a time.
  Close();
  SetVerbose(verbose);
  try {
    std::error_code ec;
    // The error_code overload reports a failed check as false instead of throwing. The throw for a
    // directory shares the handler below with a failed open, and both leave s.file null.
    if (std::filesystem::is_directory(logFile, ec)) throw spdlog::spdlog_ex("it is a directory");
    s.file = std::make_shared<FileSink>(logFile.string(), s.console);
  } catch (const spdlog::spdlog_ex& e) {
    Error("cannot write the log file {} ({}); logging to the console only", logFile.string(),
          e.what());
    return false;
  }
  s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l: %v");
  s.logger->sinks().push_back(s.file);
  s.lastFlush = std::chrono::steady_clock::now();
  UpdateLevel(s);
  return true;
}

void Log::Tick() {
  auto& s = State();
  if (!s.file) return;
  const auto now = std::chrono::steady_clock::now();
  // If the last flush was at 10.0 s, a Tick at 10.9 s does nothing and one at 11.0 s flushes.
  if (now - s.lastFlush < std::chrono::seconds(1)) return;
  s.file->flush();
  s.lastFlush = now;
  // Tested after the flush, since that flush may be the write that fails. Close then removes the
  // dead sink and lets the logger's level rise again.
  if (s.file->failed()) Close();  // said so once; the console goes on
}

void Log::SetVerbose(bool verbose) {
  State().console->set_level(verbose ? spdlog::level::trace : spdlog::level::warn);
  UpdateLevel(State());
}

void Log::Close() {
  auto& s = State();
  if (!s.file) return;
  // Must come before the sink is removed, because the logger flushes only the sinks it still
  // holds.
  s.logger->flush();
  RemoveSink(s.file);
  s.file.reset();
  UpdateLevel(s);
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  State().logger->sinks().push_back(std::move(sink));
  UpdateLevel(State());
}

void Log::RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  auto& sinks = State().logger->sinks();
  // Matches by pointer; a sink that isn't in the list changes nothing.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
  UpdateLevel(State());
}

// Keeps spdlog's default level, trace, so while it is attached the logger lets lines of all levels
// through, whatever the console shows.
struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is a view that need not end in a null, hence the explicit size. Log::Debug logs
    // at info, so its lines are stored as "info: ...".
    lines.push_back(std::string(spdlog::level::to_string_view(msg.level).data()) + ": " +
                    std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  Log::AddSink(sink_);
}
LogCapture::~LogCapture() {
  // The logger shares ownership of the sink, so without this it would go on recording after the
  // capture is gone.
  Log::RemoveSink(sink_);
}
std::vector<std::string> LogCapture::Lines() const {
  return sink_->lines;
}
bool LogCapture::Contains(const std::string& text) const {
  for (auto& l : sink_->lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}
void LogCapture::Clear() {
  sink_->lines.clear();
}

}  // namespace engine
