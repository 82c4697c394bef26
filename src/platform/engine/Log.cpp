#include "engine/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <memory>
#include <mutex>

#include "engine/LogCapture.h"
#include "engine/ResetRegistry.h"

namespace eng {

namespace {

constexpr const char* kPattern = "%H:%M:%S.%e %L %v";
// A log that grows past this starts over, keeping the previous ones as sniper.1.log, sniper.2.log.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr size_t kOldFiles = 2;

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      break;
  }
  return spdlog::level::off;
}

// The logger lets every line through and each sink filters: captures must see lines the console
// does not. The dist sink makes adding and removing the file safe while other threads log.
struct LogState {
  std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks =
      std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;
  std::atomic<LogLevel> level{LogLevel::Info};
  std::mutex fileMutex;
  std::shared_ptr<spdlog::sinks::sink> file;

  LogState() {
    console->set_pattern(kPattern);
    sinks->add_sink(console);
    sinks->add_sink(LogCapture::Sink());
    logger = std::make_shared<spdlog::logger>("sniper", sinks);
    logger->set_level(spdlog::level::info);
    // Lines are few; each reaches the file before a crash can lose it.
    logger->flush_on(spdlog::level::info);
    if (!spdlog::get("sniper")) spdlog::register_logger(logger);
  }
};

// Never destroyed: objects torn down at exit may still log.
LogState& TheLog() {
  static LogState& state = *new LogState;
  return state;
}

const bool kLogReset = (ResetRegistry::Add(&Log::Reset), true);

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Off) return;
  TheLog().logger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

void Log::SetLevel(LogLevel level) {
  LogState& state = TheLog();
  const std::lock_guard lock(state.fileMutex);
  state.level = level;
  state.console->set_level(ToSpdlog(level));
  if (state.file) state.file->set_level(ToSpdlog(level));
}

LogLevel Log::Level() {
  return TheLog().level;
}

bool Log::ParseLevel(std::string_view name, LogLevel& level) {
  struct Name {
    std::string_view name;
    LogLevel level;
  };
  static constexpr Name kNames[] = {{"info", LogLevel::Info},
                                    {"warning", LogLevel::Warning},
                                    {"warn", LogLevel::Warning},
                                    {"error", LogLevel::Error},
                                    {"off", LogLevel::Off}};
  for (const Name& entry : kNames) {
    if (entry.name == name) {
      level = entry.level;
      return true;
    }
  }
  return false;
}

bool Log::SetFile(const std::filesystem::path& path) {
  LogState& state = TheLog();
  std::shared_ptr<spdlog::sinks::sink> file;
  if (!path.empty()) {
    try {
      file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), kMaxFileBytes,
                                                                    kOldFiles);
    } catch (const spdlog::spdlog_ex& e) {
      Error("log file {} cannot be opened: {}", path.string(), e.what());
      return false;
    }
    file->set_pattern(kPattern);
  }
  const std::lock_guard lock(state.fileMutex);
  if (state.file) state.sinks->remove_sink(state.file);
  state.file = std::move(file);
  if (state.file) {
    state.file->set_level(ToSpdlog(state.level));
    state.sinks->add_sink(state.file);
  }
  return true;
}

void Log::Reset() {
  SetFile({});
  SetLevel(LogLevel::Info);
}

}  // namespace eng
