// The sniper command line: runs the game headless on the content folder.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AutoPlayer.h"
#include "CommandLine.h"
#include "core/GameStartUp.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectCount.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/AppStore.h"
#include "services/PublisherSdk.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int) {
  stopSignal = 1;
}

// The wall time each frame took, for the autoplayed run's closing figures (the game itself never
// reads the wall clock).
struct FrameTimes {
  std::vector<double> seconds;

  double Total() const {
    double sum = 0;
    for (const double s : seconds)
      sum += s;
    return sum;
  }
  // The frame time at fraction `q` of the sorted times from frame `from` on.
  double Quantile(double q, size_t from = 0) const {
    if (from >= seconds.size()) return 0;
    std::vector<double> sorted(seconds.begin() + static_cast<std::ptrdiff_t>(from), seconds.end());
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(q * (sorted.size() - 1));
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
  }
};

// The process's resident memory in MiB, as the kernel counts it; 0 where it cannot be read.
double ResidentMiB() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  long size = 0;
  long resident = 0;
  const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
  std::fclose(statm);
  return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                    (1024.0 * 1024.0)
              : 0;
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
  FrameTimes times;
  std::unique_ptr<AutoPlayer> player;
  if (line.autoplay) {
    player = std::make_unique<AutoPlayer>();
    player->OnLevelEnded([&times, from = size_t{0}](const AutoPlayer::LevelEnd& end) mutable {
      const std::string text = end.Line();
      std::printf("%s\n", text.c_str());
      std::fflush(stdout);
      eng::Log::Info("autoplay: {}", text);
      // Since the last level ended: its start, its play and its end.
      eng::Log::Info("autoplay: frame time of {} over {} frames: p50 {:.3f} ms, p99 {:.3f} ms",
                     end.name, times.seconds.size() - from, times.Quantile(0.5, from) * 1000,
                     times.Quantile(0.99, from) * 1000);
      from = times.seconds.size();
    });
  }
  // What a long run must keep level: the objects in the scenes once a scene has replaced the
  // last one (before its level is built), all objects alive (the content assets loaded so far,
  // which stay cached, included), and the memory the process holds.
  const eng::Connection sceneLoads =
      eng::SceneManager::activeSceneChanged.Subscribe([](eng::Scene*, eng::Scene* now) {
        size_t inScenes = 0;
        for (const eng::GameObject* g : eng::GameObject::AllObjects(true))
          inScenes += 1 + g->ComponentCount();
        eng::Log::Info(
            "sniper: scene \"{}\" in place: {} objects in the scenes, {} alive in all, resident "
            "memory {:.1f} MiB",
            now->Name(), inScenes, eng::LiveObjectCount(), ResidentMiB());
      });
  if (started) {
    // Negative: until the game quits.
    int64_t left = -1;
    if (line.frames) left = *line.frames;
    if (line.seconds) left = eng::Engine::FramesIn(*line.seconds);
    while (left != 0 && !eng::Application::QuitRequested() && stopSignal == 0) {
      if (player == nullptr) {
        eng::Engine::Step();
      } else {
        const auto begin = std::chrono::steady_clock::now();
        player->Update();
        eng::Engine::Step();
        times.seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        if (line.levels && player->LevelsEnded() >= *line.levels) break;
        if (!player->Stuck().empty()) break;
      }
      if (left > 0) --left;
    }
    if (stopSignal != 0) eng::Log::Info("sniper: interrupted");
  }
  if (player != nullptr) {
    const double wall = times.Total();
    const double game = eng::Time::TimeSinceStart();
    eng::Log::Info(
        "autoplay: {} levels ended, {:.1f} s of game in {:.2f} s of wall time ({:.0f}x real time), "
        "frame time p50 {:.3f} ms, p99 {:.3f} ms",
        player->LevelsEnded(), game, wall, wall > 0 ? game / wall : 0, times.Quantile(0.5) * 1000,
        times.Quantile(0.99) * 1000);
  }
  eng::Log::Info("sniper: stopped after {} frames", eng::Time::FrameCount());
  const bool stuck = player != nullptr && !player->Stuck().empty();
  if (stuck) eng::Log::Error("autoplay: stopped: {}", player->Stuck());
  const int exitCode = started && !stuck ? eng::Application::ExitCode() : 1;
  eng::Engine::Shutdown();
  return exitCode;
}
