// The sniper command line: runs the game headless on the content folder.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/GameStartUp.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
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

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) {
  stopSignal = 1;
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
  GameStartUp::Options startUp;
  app.add_flag("--accept-consent", startUp.acceptConsent,
               "the player accepts the publisher SDK's consent screen when it opens");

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
  config.logLevel = level;
  if (!eng::Engine::Init(config)) return 1;
  eng::Log::SetFile(std::filesystem::path(data) / "sniper.log");
  if (!sdkSettings.empty()) eng::PublisherSdk::UseSettingsFile(sdkSettings);
  eng::Log::Info("sniper: content {}, data {}, seed {}, {} fps", content, data, seed, fps);

  // An interrupted run still ends as a phone's does when the player leaves: pause, quit, save.
  std::signal(SIGINT, &OnStopSignal);
  std::signal(SIGTERM, &OnStopSignal);
  const bool started = GameStartUp::Begin(startUp);
  if (started) {
    // Negative: until the game quits.
    int64_t left = -1;
    if (frames) left = *frames;
    if (seconds) left = eng::Engine::FramesIn(*seconds);
    while (left != 0 && !eng::Application::QuitRequested() && stopSignal == 0) {
      eng::Engine::Step();
      if (left > 0) --left;
    }
    if (stopSignal != 0) eng::Log::Info("sniper: interrupted");
  }
  eng::Log::Info("sniper: stopped after {} frames", eng::Time::FrameCount());
  eng::Engine::Shutdown();
  return started ? 0 : 1;
}
