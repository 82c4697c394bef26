#pragma once

// The start every content tool shares: its command line read, the engine up on the content folder.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace tools {

// Nothing when the command line was read; otherwise the exit code (0 after --help, 2 for a bad
// option), the message printed.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  return std::nullopt;
}

// The engine on `content`, with a data folder of the tool's own in the temp folder, logging
// information lines.
inline bool StartEngine(const std::string& content, const std::string& tool) {
  eng::EngineConfig config;
  config.contentFolder = content;
  config.dataFolder = std::filesystem::temp_directory_path() / ("sniper-" + tool);
  std::filesystem::create_directories(config.dataFolder);
  if (!eng::Engine::Init(config)) return false;
  eng::Log::SetLevel(eng::LogLevel::Info);
  return true;
}

}  // namespace tools
