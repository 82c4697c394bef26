#pragma once

#include <filesystem>

#include "engine/Engine.h"

namespace bench {

// A fresh engine on the shipped content, with a data folder of its own in the temp folder.
inline void StartEngine() {
  eng::EngineConfig config;
  config.contentFolder = SNIPER_CONTENT_DIR;
  config.dataFolder = std::filesystem::temp_directory_path() / "sniper-bench-data";
  std::filesystem::create_directories(config.dataFolder);
  eng::Engine::Init(config);
}

}  // namespace bench
