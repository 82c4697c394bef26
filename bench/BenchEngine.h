#pragma once

#include <benchmark/benchmark.h>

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

// The time per actor and frame: `actors` stepped in every iteration.
inline void PerActor(benchmark::State& state, int actors) {
  state.counters["per_actor_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * actors,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench
