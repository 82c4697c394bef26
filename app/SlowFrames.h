#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"

// The few slowest frames of an autoplayed run, with the level they fell in and where their time
// went (the player's look at the screen, then the engine's phases), and for each phase the frame
// in which it took longest: level loads and scene switches top the first list, so the second
// shows what else makes a frame slow.
class SlowFrames {
 public:
  static constexpr size_t kKept = 5;
  static constexpr size_t kPlayer = eng::kFramePhaseCount;  // the player's slot among the phases
  static constexpr size_t kSlots = kPlayer + 1;

  // The frame about to run: the levels ended so far and the frame counted since the last ended.
  void Begin(int levelsEnded, int64_t frameInLevel);
  // The time since the last mark goes to `slot`.
  void Mark(size_t slot);
  // The frame has run and took `seconds` in all.
  void End(double seconds);
  // Names the levels by the names of the levels as they ended.
  void Log(const std::vector<std::string>& levelNames) const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Frame {
    double seconds = 0;
    int64_t frame = 0;
    int levelsEnded = 0;
    int64_t frameInLevel = 0;
    std::array<double, kSlots> phases{};
  };

  // Its time, where it fell, and the phases that took a twentieth of it or more, longest first.
  static std::string Describe(const Frame& f, const std::vector<std::string>& levelNames);

  std::vector<Frame> slowest_;  // slowest first
  std::array<Frame, kSlots> longest_{};
  Frame current_;
  Clock::time_point last_;
};
