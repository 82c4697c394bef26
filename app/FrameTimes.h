#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The wall time each frame of an autoplayed run took, for its closing figures (the game itself
// never reads the wall clock). The frames of the level under way are kept until it ends; the
// whole run is counted in buckets a thousandth apart, so a run of any length holds the same
// memory.
class FrameTimes {
 public:
  FrameTimes();

  void Add(double seconds);
  // The level under way ended: the next frames are the next level's.
  void EndLevel();

  size_t LevelFrames() const { return level_.size(); }
  size_t Frames() const { return frames_; }
  double Total() const { return total_; }
  // The frame time at fraction `q` (0 to 1) of the sorted times of the level under way.
  double LevelQuantile(double q) const;
  // The same over the whole run, to a thousandth of the time (frames under a microsecond count as
  // one, over about 11 s as that).
  double RunQuantile(double q) const;
  // The bytes the record holds: it grows with the longest level, never with the run.
  size_t HeldBytes() const;

 private:
  std::vector<double> level_;
  std::vector<uint32_t> run_;
  size_t frames_ = 0;
  double total_ = 0;
};
