#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/LogLevel.h"

namespace eng {

class EngineSystem;

struct EngineConfig {
  std::filesystem::path contentFolder;
  std::filesystem::path dataFolder;
  // Where the log goes besides the console (empty: nowhere); opened before anything is read, so
  // that what reading finds reaches it.
  std::filesystem::path logFile;
  uint32_t seed = 0;
  // Frames per second of the headless driver's fixed frame step.
  int framesPerSecond = 60;
  // The lowest level that reaches the console and the log file from the start on.
  LogLevel logLevel = LogLevel::Info;
};

// The stretches of one frame, in the order they run; the fixed ones run once per fixed step.
enum class FramePhase {
  Input,
  FixedUpdate,  // pending starts and FixedUpdate calls
  Physics,      // the systems' fixed steps: the physics world's step and its contact calls
  Update,       // pending starts and Update calls
  Routines,
  Tweens,
  LateUpdate,  // LateUpdate calls, late systems, OnBeforeRender calls
  EndOfFrame,
};
inline constexpr int kFramePhaseCount = 8;

// The headless engine: a fresh process state, and the frame loop.
//
// One frame, in this order:
//  1. Input systems.
//  2. Fixed steps: scaled time accumulates; while a whole Time::fixedDeltaTime fits (at most
//     kMaxFixedStepsPerFrame), pending starts run, then FixedUpdate calls, then the physics
//     systems step the world and deliver contacts.
//  3. Pending Start calls, then Update calls.
//  4. Routines resume.
//  5. Tweens and delayed calls advance.
//  6. LateUpdate calls, late systems (virtual cameras), OnBeforeRender calls.
//  7. End of frame: deferred destroys, a pending scene switch, background resource loads,
//     end-of-frame systems, and a save of changed preferences.
// Each frame advances a fixed step of real time; nothing reads the wall clock but the calendar
// time's start (Time::UtcNow), so a run with the same seed and start is the same run.
class Engine {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 32;

  // Starts a fresh process: every registered static state is reset, the log level set, the data
  // folder opened, the project settings read. Loads no scene. False (logged) when the content has
  // no project file.
  static bool Init(const EngineConfig& config);
  static void Step();
  static void RunFrames(int64_t frames);
  // Frames of the fixed step that fill `seconds` of real time.
  static void RunSeconds(double seconds);
  // How many frames RunSeconds runs: INT64_MAX beyond the counter's range (or infinite), so the
  // run lasts until the game quits; 0 for NaN.
  static int64_t FramesIn(double seconds);
  // Tells every component the application pauses and quits, destroys every object and saves the
  // preferences.
  static void Shutdown();
  static bool Initialized() { return initialized_; }

  static float FrameSeconds() { return frameSeconds_; }
  static void SetFramesPerSecond(int fps);

  // Systems register once per process (from a static initialiser of their module).
  static void AddSystem(EngineSystem* system);

  // Called as each stretch of a frame ends, for a tool that times frames (the engine itself
  // reads no clock); an empty function ends the calls. Init clears it.
  static void SetPhaseListener(std::function<void(FramePhase)> listener) {
    phaseListener_ = std::move(listener);
  }

 private:
  static void PhaseEnded(FramePhase phase) {
    if (phaseListener_) phaseListener_(phase);
  }

  static inline std::function<void(FramePhase)> phaseListener_;
  static inline float frameSeconds_ = 1.0f / 60.0f;
  static inline bool initialized_ = false;
};

}  // namespace eng
