#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Log.h"

struct CommandLineResult;

// What the sniper command was asked to do. Numbers are decimal only ("010" is ten, "0x10" is
// refused) and bounded; every bad value is refused with a message naming the option.
struct CommandLine {
  static constexpr int64_t kMaxFrames = 1'000'000'000'000;
  static constexpr double kMaxSeconds = 1'000'000'000;

  std::filesystem::path data;
  std::filesystem::path content;
  uint32_t seed = 0;
  int fps = 60;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  eng::LogLevel logLevel = eng::LogLevel::Info;
  std::filesystem::path sdkSettings;
  std::filesystem::path storeSettings;
  bool acceptConsent = false;
  // The headless player plays (AutoPlayer), stopping after `levels` ended levels when given.
  bool autoplay = false;
  static constexpr int64_t kMaxLevels = 1'000'000;
  std::optional<int64_t> levels;

  // `xdgDataHome` and `home` are the environment's (null when unset). Without --data the data
  // folder is $XDG_DATA_HOME/sniper or ~/.local/share/sniper; with neither set (or not absolute)
  // there is no private place for the player's data, and that is an error.
  static CommandLineResult Parse(int argc, const char* const* argv,
                                 const std::string& defaultContent, const char* xdgDataHome,
                                 const char* home);
};

// The outcome of reading the arguments: options to run with, or the text to print (help, or an
// error) and the code to exit with.
struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string message;
  int exitCode = 0;
};
