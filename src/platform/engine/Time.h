#pragma once

#include <cstdint>

namespace eng {

// Game time. Fields are settings the game may write; functions are readings the engine keeps.
class Time {
 public:
  // Multiplies the frame's real time into scaled time; 0 stops scaled time (per-frame calls still
  // run, with a delta of 0, and no fixed step runs). Negative values count as 0.
  static inline float timeScale = 1.0f;
  // Length of one fixed step in scaled seconds.
  static inline float fixedDeltaTime = 0.02f;
  // A frame's real time is capped to this, so a stall does not burst into many fixed steps.
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  // Frames per second the application asks for; the headless driver runs at its own fixed rate.
  static inline int targetFrameRate = -1;

  // Scaled seconds of this frame; inside FixedUpdate the fixed step.
  static float DeltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static float FixedDeltaTime() { return fixedDeltaTime; }
  // Scaled and unscaled seconds since the start of the run (at the start of this frame).
  static double TimeSinceStart() { return time_; }
  static double UnscaledTimeSinceStart() { return unscaledTime_; }
  // Scaled time at the start of the current fixed step.
  static double FixedTime() { return fixedTime_; }
  static int64_t FrameCount() { return frameCount_; }
  static bool InFixedStep() { return inFixedStep_; }
  static float EffectiveTimeScale() { return timeScale > 0 ? timeScale : 0; }

  // Calendar time, in seconds since 1970-01-01 00:00 UTC: the instant the run started plus the
  // unscaled time since, so it moves with the frames as every other reading does. A fresh process
  // starts from the system clock; tests (and replays) set it.
  static double UtcNow() { return utcAtStart_ + unscaledTime_; }
  static void SetUtcNow(double seconds) { utcAtStart_ = seconds - unscaledTime_; }

  static void Reset();

 private:
  friend class Engine;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double fixedTime_ = 0;
  static inline double fixedAccumulator_ = 0;
  static inline int64_t frameCount_ = 0;
  static inline bool inFixedStep_ = false;
  static inline double utcAtStart_ = 0;
};

}  // namespace eng
