// The sniper command line: runs the game headless on the content folder.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "core/GameStartUp.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/AppStore.h"
#include "services/PublisherSdk.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) {
  stopSignal = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult parsed = CommandLine::Parse(
      argc, argv, SNIPER_CONTENT_DIR, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const CommandLine& line = *parsed.options;

  std::error_code ec;
  std::filesystem::create_directories(line.data, ec);
  if (ec) {
    std::fprintf(stderr, "--data: cannot create \"%s\": %s\n", line.data.c_str(),
                 ec.message().c_str());
    return 2;
  }
  eng::EngineConfig config;
  config.contentFolder = line.content;
  config.dataFolder = line.data;
  config.logFile = line.data / "sniper.log";
  config.seed = line.seed;
  config.framesPerSecond = line.fps;
  config.logLevel = line.logLevel;
  if (!eng::Engine::Init(config)) return 1;
  if (!line.sdkSettings.empty()) eng::PublisherSdk::UseSettingsFile(line.sdkSettings);
  if (!line.storeSettings.empty()) eng::AppStore::UseSettingsFile(line.storeSettings);
  eng::Log::Info("sniper: content {}, data {}, seed {}, {} fps", line.content.string(),
                 line.data.string(), line.seed, line.fps);

  // An interrupted run still ends as a phone's does when the player leaves: pause, quit, save.
  std::signal(SIGINT, &OnStopSignal);
  std::signal(SIGTERM, &OnStopSignal);
  GameStartUp::Options startUp;
  startUp.acceptConsent = line.acceptConsent;
  const bool started = GameStartUp::Begin(startUp);
  if (started) {
    // Negative: until the game quits.
    int64_t left = -1;
    if (line.frames) left = *line.frames;
    if (line.seconds) left = eng::Engine::FramesIn(*line.seconds);
    while (left != 0 && !eng::Application::QuitRequested() && stopSignal == 0) {
      eng::Engine::Step();
      if (left > 0) --left;
    }
    if (stopSignal != 0) eng::Log::Info("sniper: interrupted");
  }
  eng::Log::Info("sniper: stopped after {} frames", eng::Time::FrameCount());
  const int exitCode = started ? eng::Application::ExitCode() : 1;
  eng::Engine::Shutdown();
  return exitCode;
}
