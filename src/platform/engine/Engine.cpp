/*
 * Runs the headless frame loop over a shared, ordered list of systems. Systems join during static
 * initialisation; Init then resets state and applies the configuration, Step advances the clocks
 * and calls lifecycle, routines and systems phase by phase, and Shutdown sends the last messages
 * before destroying objects.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Application.h"
#include "engine/EngineSystem.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace eng {
namespace {

// A function-local static is built on first use, so static initialisers in other source files can
// register whatever order they run in.
std::vector<EngineSystem*>& Systems() {
  static std::vector<EngineSystem*> systems;
  return systems;
}

template <class Call>
void ForEachSystem(Call call) {
  for (EngineSystem* s : Systems())
    call(*s);
}

}  // namespace

void Engine::AddSystem(EngineSystem* system) {
  auto& systems = Systems();
  if (std::find(systems.begin(), systems.end(), system) != systems.end()) return;
  systems.push_back(system);
  // The stable sort keeps systems of equal Order() in registration order.
  std::stable_sort(
      systems.begin(), systems.end(),
      [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
}

bool Engine::Init(const EngineConfig& config) {
  // Resetting first keeps it from undoing the settings applied below.
  ResetRegistry::ResetAll();
  phaseListener_ = nullptr;
  Log::SetLevel(config.logLevel);
  if (!config.logFile.empty()) Log::SetFile(config.logFile);
  Application::SetFolders(config.contentFolder, config.dataFolder);
  SetFramesPerSecond(config.framesPerSecond);
  Random::InitState(config.seed);
  Prefs::Open(config.dataFolder);
  // Set before the project is read, so Shutdown still does its work after a failed Init.
  initialized_ = true;
  const Json* project = Resources::LoadJson("Project");
  if (project == nullptr) {
    Log::Error("no project settings (Project.json) in {}", config.contentFolder.string());
    ProjectSettings::Reset();
    return false;
  }
  return ProjectSettings::Load(*project);
}

void Engine::SetFramesPerSecond(int fps) {
  frameSeconds_ = 1.0f / static_cast<float>(std::max(fps, 1));
}

void Engine::Step() {
  const float real = std::min(frameSeconds_, Time::maximumDeltaTime);
  const float scale = Time::EffectiveTimeScale();
  ++Time::frameCount_;
  Time::unscaledDeltaTime_ = real;
  Time::deltaTime_ = real * scale;
  Time::unscaledTime_ += real;
  Time::time_ += Time::deltaTime_;

  ForEachSystem([](EngineSystem& s) { s.OnInput(); });
  PhaseEnded(FramePhase::Input);

  // At time scale 1 with 1/60 s frames and a 0.02 s step, the first frame accumulates 0.0167 and
  // runs no step; the second reaches 0.0333, runs one and carries 0.0133 over.
  Time::fixedAccumulator_ += Time::deltaTime_;
  const double step = Time::fixedDeltaTime;
  int steps = 0;
  // A tiny tolerance keeps float steps that should fit exactly (0.02 in 1/50 s) from slipping.
  while (step > 0 && Time::fixedAccumulator_ + 1e-9 >= step) {
    // Reached only when yet another step is due after the limit; the backlog is dropped, so fixed
    // time falls behind instead of burdening later frames.
    if (steps == kMaxFixedStepsPerFrame) {
      Time::fixedAccumulator_ = 0;
      break;
    }
    ++steps;
    Time::fixedAccumulator_ -= step;
    Time::fixedTime_ += step;
    Lifecycle::RunStarts();
    Time::inFixedStep_ = true;
    Lifecycle::RunFixedUpdate();
    PhaseEnded(FramePhase::FixedUpdate);
    ForEachSystem([step](EngineSystem& s) { s.OnFixedStep(static_cast<float>(step)); });
    Time::inFixedStep_ = false;
    PhaseEnded(FramePhase::Physics);
  }

  Lifecycle::RunStarts();
  Lifecycle::RunUpdate();
  PhaseEnded(FramePhase::Update);
  RoutineScheduler::ResumeAll();
  PhaseEnded(FramePhase::Routines);
  ForEachSystem([](EngineSystem& s) { s.OnTweens(); });
  PhaseEnded(FramePhase::Tweens);
  Lifecycle::RunLateUpdate();
  ForEachSystem([](EngineSystem& s) { s.OnLateUpdate(); });
  Lifecycle::RunBeforeRender();
  PhaseEnded(FramePhase::LateUpdate);

  Lifecycle::ProcessDestroys();
  SceneManager::EndOfFrame();
  Resources::EndOfFrame();
  ForEachSystem([](EngineSystem& s) { s.OnEndOfFrame(); });
  Prefs::SaveInBackground();
  PhaseEnded(FramePhase::EndOfFrame);
}

void Engine::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !Application::QuitRequested(); ++i)
    Step();
}

void Engine::RunSeconds(double seconds) {
  RunFrames(FramesIn(seconds));
}

int64_t Engine::FramesIn(double seconds) {
  // Adding 0.5 before the truncating cast rounds to the nearest frame: 0.1 s at 60 frames per
  // second gives 6.5, hence 6. kLimit lies just below 2^63, which keeps the cast in range.
  const double frames = seconds / frameSeconds_ + 0.5;
  constexpr double kLimit = 9.2e18;
  return frames >= kLimit ? INT64_MAX : frames >= 1 ? static_cast<int64_t>(frames) : 0;
}

void Engine::Shutdown() {
  if (!initialized_) return;
  // Set before the messages go out, so components handling them already see the application
  // paused.
  Application::paused_ = true;
  Lifecycle::SendApplicationPause(true);
  Lifecycle::SendApplicationQuit();
  Lifecycle::DestroyAll(nullptr);
  Prefs::Close();
  initialized_ = false;
}

}  // namespace eng
