#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string_view>
#include <utility>

#include "engine/LogLevel.h"

namespace eng {

// The engine's and the game's log: one spdlog logger named "sniper" that writes to stderr and,
// once SetFile is called, to a file in the data folder. Safe to call from any thread.
// Secrets (receipts, tokens, keys) are never passed here.
class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  // One line. Lines below Level() do not reach the console or the file, but every live
  // LogCapture still records them. A line written at Off is dropped.
  static void Write(LogLevel level, std::string_view text);

  // The lowest level that reaches the console and the file; Info after a reset.
  static void SetLevel(LogLevel level);
  static LogLevel Level();

  // "info", "warning" (or "warn"), "error", "off"; false, with `level` untouched, for anything
  // else.
  static bool ParseLevel(std::string_view name, LogLevel& level);

  // Also appends every line to `path` (created if missing); an empty path stops the file. A file
  // that reaches 4 MiB is moved to <name>.1<ext> (the one before to <name>.2<ext>, the oldest
  // dropped) and a new one starts.
  // False, with an error line on the console, if the file cannot be opened.
  static bool SetFile(const std::filesystem::path& path);

  // Back to the first-start state: level Info, no file.
  static void Reset();
};

}  // namespace eng
