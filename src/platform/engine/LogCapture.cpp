/*
 * Passes each line that reaches the shared spdlog sink to the captures alive at that moment, and
 * each capture keeps its own copy. A capture is listed from its constructor to its destructor. Two
 * locks are involved: the sink's guards the list of captures, and each capture's own guards its
 * lines. Delivery takes the sink's lock first and the capture's second, so code holding a
 * capture's lock must not log or attach.
 */
#include "engine/LogCapture.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>

namespace eng {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  void Attach(LogCapture* capture) {
    const std::lock_guard lock(mutex_);
    captures_.push_back(capture);
  }
  void Detach(LogCapture* capture) {
    const std::lock_guard lock(mutex_);
    captures_.erase(std::remove(captures_.begin(), captures_.end(), capture), captures_.end());
  }

 protected:
  // base_sink holds mutex_ here, so no capture can end while it is being handed a line.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // With no capture alive, the copy of the text below is saved.
    if (captures_.empty()) return;
    // The payload is only a view into spdlog's message, so the text is copied to outlive this
    // call.
    const LogLine line{ToLevel(msg.level), std::string(msg.payload.data(), msg.payload.size())};
    for (LogCapture* capture : captures_)
      capture->Record(line);
  }
  void flush_() override {}

 private:
  // Lines written straight to the spdlog logger may use spdlog's finer levels.
  static LogLevel ToLevel(spdlog::level::level_enum level) {
    // Critical also becomes Error, while trace and debug fall through to Info.
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
  }

  // Not owned; each capture removes itself before it ends.
  std::vector<LogCapture*> captures_;
};

namespace {

const std::shared_ptr<CaptureSink>& TheSink() {
  // Made on first use, so the logger and a capture share one sink whichever asks first.
  static const std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
  return sink;
}

}  // namespace

std::shared_ptr<spdlog::sinks::sink> LogCapture::Sink() {
  return TheSink();
}

LogCapture::LogCapture() {
  TheSink()->Attach(this);
}

LogCapture::~LogCapture() {
  TheSink()->Detach(this);
}

std::vector<LogLine> LogCapture::Lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  const std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    // An empty `text` matches any line at that level.
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  const std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex_);
  lines_.clear();
}

void LogCapture::Record(LogLine line) {
  const std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
}

}  // namespace eng
