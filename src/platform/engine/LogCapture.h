#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace spdlog::sinks {
class sink;
}

namespace eng {

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;

  bool operator==(const LogLine&) const = default;
};

// Records every line written while it is alive, whatever Log::Level() says. Captures may nest and
// may end in any order: each one sees exactly the lines written during its own lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Copies, so a line logged from another thread cannot invalidate what the caller holds.
  std::vector<LogLine> Lines() const;

  // True if a line at exactly `level` contains `text`.
  bool Contains(std::string_view text, LogLevel level) const;
  size_t Count(LogLevel level) const;
  void Clear();

  // The one spdlog sink behind every capture; Log attaches it to its logger.
  static std::shared_ptr<spdlog::sinks::sink> Sink();

 private:
  friend class CaptureSink;

  void Record(LogLine line);

  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace eng
