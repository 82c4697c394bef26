// The sniper command line: runs the game headless on the content folder.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SNIPER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNIPER_ASAN 1
#endif
#endif
#ifdef SNIPER_ASAN
// The sanitizer's allocator stands in for malloc's and answers for it (g++ ships no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "AutoPlayer.h"
#include "CommandLine.h"
#include "FrameTimes.h"
#include "SlowFrames.h"
#include "core/GameStartUp.h"
#include "core/audio/AudioManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectCount.h"
#include "engine/Resources.h"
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

// What the allocator has handed out and not had back, in MiB: resident memory that grows while
// this holds still is the allocator keeping freed memory, not live data.
double HeapInUseMiB() {
#ifdef SNIPER_ASAN
  const size_t bytes = __sanitizer_get_current_allocated_bytes();
#else
  const size_t bytes = mallinfo2().uordblks;
#endif
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The objects the audio manager's pools hold: they grow to the most sounds that ever played at
// once and then stay, so a long run counts them apart.
size_t SoundPoolObjects() {
  const Corvanta::AudioManager* audio = Corvanta::AudioManager::Instance.Get();
  if (audio == nullptr) return 0;
  // A 2D source is a component on a shared child; a 3D one brings a child of its own.
  size_t count = audio->AudioSources().size() + audio->TimedAudioSources().size();
  for (const auto& source : audio->AudioSources3D()) {
    if (source) count += 1 + source->GetGameObject()->ComponentCount();
  }
  return count;
}

// What a long run must keep level, the sound pools counted apart: the objects in the scenes once a
// scene has replaced the last one (before its level is built), all objects alive less the content
// assets cached so far (which grow with each shared asset seen for the first time), and the memory
// the process holds.
void LogSceneInPlace(const std::string& scene) {
  size_t inScenes = 0;
  for (const eng::GameObject* g : eng::GameObject::AllObjects(true))
    inScenes += 1 + g->ComponentCount();
  eng::Log::Info(
      "sniper: scene \"{}\" in place: {} objects in the scenes, {} in the sound pools, {} alive in "
      "all, {} cached assets, resident memory {:.1f} MiB, heap in use {:.1f} MiB",
      scene, inScenes, SoundPoolObjects(), eng::LiveObjectCount(),
      eng::Resources::CachedAssetCount(), ResidentMiB(), HeapInUseMiB());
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
  SlowFrames slow;
  std::vector<std::string> levelNames;
  std::unique_ptr<AutoPlayer> player;
  if (line.autoplay) {
    eng::Engine::SetPhaseListener(
        [&slow](eng::FramePhase phase) { slow.Mark(static_cast<size_t>(phase)); });
    player = std::make_unique<AutoPlayer>();
    player->OnLevelEnded([&times, &levelNames](const AutoPlayer::LevelEnd& end) {
      const std::string text = end.Line();
      levelNames.push_back(end.name);
      std::printf("%s\n", text.c_str());
      std::fflush(stdout);
      eng::Log::Info("autoplay: {}", text);
      // Since the last level ended: its start, its play and its end.
      eng::Log::Info("autoplay: frame time of {} over {} frames: p50 {:.3f} ms, p99 {:.3f} ms",
                     end.name, times.LevelFrames(), times.LevelQuantile(0.5) * 1000,
                     times.LevelQuantile(0.99) * 1000);
      times.EndLevel();
    });
  }
  // A scene put in place is counted once the frame that switched to it has ended, after the
  // end-of-frame sweeps (the material copies of the objects it replaced go then).
  std::string placed;
  const eng::Connection sceneLoads = eng::SceneManager::activeSceneChanged.Subscribe(
      [&placed](eng::Scene*, eng::Scene* now) { placed = now->Name(); });
  const auto step = [&placed] {
    eng::Engine::Step();
    if (placed.empty()) return;
    LogSceneInPlace(placed);
    placed.clear();
  };
  if (started) {
    // Negative: until the game quits.
    int64_t left = -1;
    if (line.frames) left = *line.frames;
    if (line.seconds) left = eng::Engine::FramesIn(*line.seconds);
    while (left != 0 && !eng::Application::QuitRequested() && stopSignal == 0) {
      if (player == nullptr) {
        step();
      } else {
        slow.Begin(player->LevelsEnded(), static_cast<int64_t>(times.LevelFrames()));
        const auto begin = std::chrono::steady_clock::now();
        player->Update();
        slow.Mark(SlowFrames::kPlayer);
        step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        times.Add(seconds);
        slow.End(seconds);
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
        player->LevelsEnded(), game, wall, wall > 0 ? game / wall : 0,
        times.RunQuantile(0.5) * 1000, times.RunQuantile(0.99) * 1000);
    slow.Log(levelNames);
  }
  eng::Log::Info("sniper: stopped after {} frames", eng::Time::FrameCount());
  const bool stuck = player != nullptr && !player->Stuck().empty();
  if (stuck) eng::Log::Error("autoplay: stopped: {}", player->Stuck());
  const int exitCode = started && !stuck ? eng::Application::ExitCode() : 1;
  eng::Engine::Shutdown();
  return exitCode;
}
