// The sniper command line: runs the game headless on the content folder.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/PublisherSdk.h"

namespace {

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "sniper";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "sniper";
  }
  return std::filesystem::temp_directory_path() / "sniper";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"sniper: plays the game headless"};
  std::string data = DefaultDataFolder().string();
  std::string content = SNIPER_CONTENT_DIR;
  uint32_t seed = 0;
  int fps = 60;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string logLevel = "info";
  std::string sdkSettings;
  app.add_option("--data", data, "data folder (preferences, logs, service state)");
  app.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("--seed", seed, "random seed");
  app.add_option("--fps", fps, "frames per second of the fixed frame step")
      ->check(CLI::Range(1, 1000));
  auto* framesOpt =
      app.add_option("--frames", frames, "frames to run")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", seconds, "seconds to run, in frames of the fixed step")
      ->check(CLI::NonNegativeNumber)
      ->excludes(framesOpt);
  app.add_option("--log-level", logLevel, "info, warning, error or off");
  app.add_option("--sdk-settings", sdkSettings,
                 "publisher SDK stand-in settings (default: <data>/sdk_settings.json)")
      ->check(CLI::ExistingFile);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  eng::LogLevel level = eng::LogLevel::Info;
  if (!eng::Log::ParseLevel(logLevel, level)) {
    std::fprintf(stderr, "--log-level: unknown level \"%s\"\n", logLevel.c_str());
    return 2;
  }
  eng::Log::SetLevel(level);

  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) {
    std::fprintf(stderr, "--data: cannot create \"%s\": %s\n", data.c_str(), ec.message().c_str());
    return 2;
  }
  eng::EngineConfig config;
  config.contentFolder = content;
  config.dataFolder = data;
  config.seed = seed;
  config.framesPerSecond = fps;
  if (!eng::Engine::Init(config)) return 1;
  eng::Log::SetFile(std::filesystem::path(data) / "sniper.log");
  if (!sdkSettings.empty()) eng::PublisherSdk::UseSettingsFile(sdkSettings);
  eng::Log::Info("sniper: content {}, data {}, seed {}, {} fps", content, data, seed, fps);

  if (!eng::SceneManager::LoadScene(0)) return 1;
  if (frames) {
    eng::Engine::RunFrames(*frames);
  } else if (seconds) {
    eng::Engine::RunSeconds(*seconds);
  } else {
    while (!eng::Application::QuitRequested())
      eng::Engine::Step();
  }
  eng::Log::Info("sniper: stopped after {} frames", eng::Time::FrameCount());
  eng::Engine::Shutdown();
  return 0;
}
