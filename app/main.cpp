// The sniper command line: runs the game headless on the content folder.

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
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

// The few slowest frames of the autoplayed run, with the level they fell in and where their time
// went (the player's look at the screen, then the engine's phases), and for each phase the frame
// in which it took longest: level loads and scene switches top the first list, so the second
// shows what else makes a frame slow.
class SlowFrames {
 public:
  static constexpr size_t kKept = 5;
  static constexpr size_t kPlayer = eng::kFramePhaseCount;  // the player's slot among the phases
  static constexpr size_t kSlots = kPlayer + 1;

  // The frame about to run: the levels ended so far and the frame counted since the last ended.
  void Begin(int levelsEnded, int64_t frameInLevel) {
    current_ = Frame{};
    current_.levelsEnded = levelsEnded;
    current_.frameInLevel = frameInLevel;
    current_.frame = eng::Time::FrameCount() + 1;
    last_ = Clock::now();
  }
  // The time since the last mark goes to `slot`.
  void Mark(size_t slot) {
    const Clock::time_point now = Clock::now();
    current_.phases[slot] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  // The frame has run and took `seconds` in all.
  void End(double seconds) {
    current_.seconds = seconds;
    for (size_t p = 0; p < kSlots; ++p) {
      if (current_.phases[p] > longest_[p].phases[p]) longest_[p] = current_;
    }
    if (slowest_.size() == kKept && seconds <= slowest_.back().seconds) return;
    const auto at = std::find_if(slowest_.begin(), slowest_.end(),
                                 [seconds](const Frame& f) { return f.seconds < seconds; });
    slowest_.insert(at, current_);
    if (slowest_.size() > kKept) slowest_.pop_back();
  }
  // Names the levels by the names of the levels as they ended.
  void Log(const std::vector<std::string>& levelNames) const {
    for (size_t i = 0; i < slowest_.size(); ++i)
      eng::Log::Info("autoplay: slow frame {}: {}", i + 1, Describe(slowest_[i], levelNames));
    for (size_t p = 0; p < kSlots; ++p) {
      if (longest_[p].phases[p] > 0)
        eng::Log::Info("autoplay: longest {}: {}", kNames[p], Describe(longest_[p], levelNames));
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  struct Frame {
    double seconds = 0;
    int64_t frame = 0;
    int levelsEnded = 0;
    int64_t frameInLevel = 0;
    std::array<double, kSlots> phases{};
  };
  static constexpr std::array<const char*, kSlots> kNames{"input",       "fixed update", "physics",
                                                          "update",      "routines",     "tweens",
                                                          "late update", "end of frame", "player"};

  // Its time, where it fell, and the phases that took a twentieth of it or more, longest first.
  static std::string Describe(const Frame& f, const std::vector<std::string>& levelNames) {
    const size_t level = static_cast<size_t>(f.levelsEnded);
    std::array<size_t, kSlots> order{};
    for (size_t p = 0; p < kSlots; ++p)
      order[p] = p;
    std::stable_sort(order.begin(), order.end(),
                     [&f](size_t a, size_t b) { return f.phases[a] > f.phases[b]; });
    std::string phases;
    for (const size_t p : order) {
      if (f.phases[p] < 0.05 * f.seconds) break;
      phases +=
          fmt::format("{}{} {:.3f} ms", phases.empty() ? "" : ", ", kNames[p], f.phases[p] * 1000);
    }
    return fmt::format("{:.3f} ms, frame {} (frame {} of the run's level {}, {}): {}",
                       f.seconds * 1000, f.frame, f.frameInLevel + 1, level + 1,
                       level < levelNames.size() ? levelNames[level] : "not ended", phases);
  }

  std::vector<Frame> slowest_;  // slowest first
  std::array<Frame, kSlots> longest_{};
  Frame current_;
  Clock::time_point last_;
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
  SlowFrames slow;
  std::vector<std::string> levelNames;
  // The frame count at the last level's end.
  size_t levelFrom = 0;
  std::unique_ptr<AutoPlayer> player;
  if (line.autoplay) {
    eng::Engine::SetPhaseListener(
        [&slow](eng::FramePhase phase) { slow.Mark(static_cast<size_t>(phase)); });
    player = std::make_unique<AutoPlayer>();
    player->OnLevelEnded([&times, &levelNames, &from = levelFrom](const AutoPlayer::LevelEnd& end) {
      const std::string text = end.Line();
      levelNames.push_back(end.name);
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
        slow.Begin(player->LevelsEnded(), static_cast<int64_t>(times.seconds.size() - levelFrom));
        const auto begin = std::chrono::steady_clock::now();
        player->Update();
        slow.Mark(SlowFrames::kPlayer);
        eng::Engine::Step();
        times.seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        slow.End(times.seconds.back());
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
    slow.Log(levelNames);
  }
  eng::Log::Info("sniper: stopped after {} frames", eng::Time::FrameCount());
  const bool stuck = player != nullptr && !player->Stuck().empty();
  if (stuck) eng::Log::Error("autoplay: stopped: {}", player->Stuck());
  const int exitCode = started && !stuck ? eng::Application::ExitCode() : 1;
  eng::Engine::Shutdown();
  return exitCode;
}
