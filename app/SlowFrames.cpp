/*
 * Times the phases of each frame and keeps two records: a short list of the slowest frames, and
 * for each slot the frame where it took longest. A frame must go through Begin, then its Marks,
 * then End, which files it in both. All three share one working frame and the time of the last
 * mark. Log turns the records into text at the end of the run.
 */
#include "SlowFrames.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Time.h"

namespace {

// Indexed by slot, so the order must match the values of eng::FramePhase, which main casts to
// slots, with the player last.
constexpr std::array<const char*, SlowFrames::kSlots> kSlowFrameNames{
    "input",  "fixed update", "physics",      "update", "routines",
    "tweens", "late update",  "end of frame", "player"};

}  // namespace

void SlowFrames::Begin(int levelsEnded, int64_t frameInLevel) {
  // Mark adds to the phases, so they must start from zero for each frame.
  current_ = Frame{};
  current_.levelsEnded = levelsEnded;
  current_.frameInLevel = frameInLevel;
  // The frame has not run yet, so its number is one past the count so far.
  current_.frame = eng::Time::FrameCount() + 1;
  last_ = Clock::now();
}

void SlowFrames::Mark(size_t slot) {
  // One clock reading both ends this span and starts the next, so no time falls between marks. The
  // slot must be below kSlots; it is not checked.
  const Clock::time_point now = Clock::now();
  current_.phases[slot] += std::chrono::duration<double>(now - last_).count();
  last_ = now;
}

void SlowFrames::End(double seconds) {
  current_.seconds = seconds;
  for (size_t p = 0; p < kSlots; ++p) {
    // The whole frame is copied, so seconds must be set before this loop. On a tie the earlier
    // frame stays.
    if (current_.phases[p] > longest_[p].phases[p]) longest_[p] = current_;
  }
  if (slowest_.size() == kKept && seconds <= slowest_.back().seconds) return;
  // Inserting before the first faster frame keeps the list sorted, with equal times in order of
  // arrival. With 9, 7, 5, 4, 3 kept, a 6 goes before the 5 and the 3 drops out.
  const auto at = std::find_if(slowest_.begin(), slowest_.end(),
                               [seconds](const Frame& f) { return f.seconds < seconds; });
  slowest_.insert(at, current_);
  if (slowest_.size() > kKept) slowest_.pop_back();
}

void SlowFrames::Log(const std::vector<std::string>& levelNames) const {
  for (size_t i = 0; i < slowest_.size(); ++i)
    eng::Log::Info("autoplay: slow frame {}: {}", i + 1, Describe(slowest_[i], levelNames));
  for (size_t p = 0; p < kSlots; ++p) {
    if (longest_[p].phases[p] > 0)
      eng::Log::Info("autoplay: longest {}: {}", kSlowFrameNames[p],
                     Describe(longest_[p], levelNames));
  }
}

std::string SlowFrames::Describe(const Frame& f, const std::vector<std::string>& levelNames) {
  // The number of levels ended before the frame is also the index of its level in levelNames,
  // which gains a name as each level ends. A level still under way has no entry yet.
  const size_t level = static_cast<size_t>(f.levelsEnded);
  std::array<size_t, kSlots> order{};
  for (size_t p = 0; p < kSlots; ++p)
    order[p] = p;
  std::stable_sort(order.begin(), order.end(),
                   [&f](size_t a, size_t b) { return f.phases[a] > f.phases[b]; });
  std::string phases;
  for (const size_t p : order) {
    // The order is longest first, so the first phase under the threshold ends the list. For a 20
    // ms frame that is 1 ms.
    if (f.phases[p] < 0.05 * f.seconds) break;
    phases += fmt::format("{}{} {:.3f} ms", phases.empty() ? "" : ", ", kSlowFrameNames[p],
                          f.phases[p] * 1000);
  }
  return fmt::format("{:.3f} ms, frame {} (frame {} of the run's level {}, {}): {}",
                     f.seconds * 1000, f.frame, f.frameInLevel + 1, level + 1,
                     level < levelNames.size() ? levelNames[level] : "not ended", phases);
}
