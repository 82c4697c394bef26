#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tween/Easing.h"
#include "tween/Tween.h"
#include "tween/TweenValue.h"

namespace eng {

enum class TweenKind : uint8_t {
  // Writes a float through a pointer, with no call: the fast path's case.
  Float,
  // Writes through a TweenValue.
  Value,
  Sequence,
  // No value: a delayed call, or a callback placed in a sequence.
  Call,
};

// Bits of a row's control word above the ease (low 8 bits).
enum TweenFlag : uint32_t {
  kEaseMask = 0xffu,
  kUnscaled = 1u << 8,
  kPaused = 1u << 9,
  kDead = 1u << 10,
  // Driven by its sequence, never by the frame.
  kNested = 1u << 11,
  // Completed without auto-kill: waits for Restart or Kill.
  kIdle = 1u << 12,
  // Needs the full step: not started, a target to check, callbacks, a value object, loops to add.
  kSlow = 1u << 13,
  // A backward (yoyo) loop: progress runs from 1 to 0.
  kReversed = 1u << 14,
  // Its own time scale is not 1, so the frame loop reads it.
  kOwnTimeScale = 1u << 15,
  // Yoyo loops, which the frame loop turns round itself.
  kYoyo = 1u << 16,
  kHold = kPaused | kDead | kNested | kIdle,
};

// A tween placed in a sequence, at `start` seconds of its timeline.
struct SequenceItem {
  Tween tween;
  float start = 0.0f;
};

// Everything about a tween that the frame loop's fast path does not read. Lives at the tween's
// slot, which never moves while the tween exists.
struct TweenRecord {
  static constexpr uint32_t kNoRow = UINT32_MAX;

  uint32_t generation = 0;
  // The tween's row in the hot columns; kNoRow for a free slot.
  uint32_t row = kNoRow;
  TweenKind kind = TweenKind::Call;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool completed = false;
  bool autoKill = true;
  bool relative = false;
  // Has an update callback (kept apart from it, which is moved out while it runs).
  bool updates = false;
  // Nested tweens: it has been shown at its start value since the timeline last went back
  // before it, so rewinding again writes nothing.
  bool rewound = false;
  float delay = 0.0f;
  std::optional<int> id;
  uint32_t targetSlot = 0;
  // 0: no target.
  uint64_t targetSerial = 0;
  // The sequence holding this tween; a null handle for a tween of its own.
  Tween parent;
  std::unique_ptr<TweenValue> value;
  // Path values: the next point whose callback is due in this loop.
  int nextPoint = 0;
  // Sequences: the items, where the last placed one starts, the end that intervals give the
  // timeline, and the timeline time last shown.
  std::vector<SequenceItem> items;
  float lastItemStart = 0.0f;
  float intervalEnd = 0.0f;
  float timelinePosition = 0.0f;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void(int)> onWaypoint;
  std::function<void()> onComplete;
  std::function<void()> onKill;
};

// Storage of every tween: the per-frame fields in dense columns, one row per tween in the order
// the tweens were made (so of two tweens writing the same value, the newer writes last), and
// the rest in records at stable slots. Handles name a slot and its generation; rows move when
// the pool is compacted, slots never do.
class TweenPool {
 public:
  // Time into the current loop; negative while the delay runs.
  std::vector<float> local;
  std::vector<float> duration;
  std::vector<float> timeScale;
  std::vector<float> overshoot;
  // The number of plays (-1 endless) and the one being played, 0 first. The frame loop reads
  // them only at the end of a loop.
  std::vector<int> loops;
  std::vector<int> loop;
  // Float tweens: the start and end values and where they are written.
  std::vector<float> from;
  std::vector<float> to;
  std::vector<float*> out;
  // Ease and TweenFlag bits.
  std::vector<uint32_t> control;
  std::vector<uint32_t> slotOf;

  // A new tween: a fresh record and a row at the end, holding nothing but defaults.
  Tween Add();
  // The record of a tween that exists (possibly dead but not yet released); null otherwise.
  TweenRecord* Find(Tween tween);
  TweenRecord& RecordAt(uint32_t row) { return records_[slotOf[row]]; }
  Tween HandleAt(uint32_t row) const;
  uint32_t Rows() const { return static_cast<uint32_t>(control.size()); }

  // Frees the slot of the tween in `row` (its handles read inactive from now on); the row
  // itself is left for the caller's compaction.
  void Release(uint32_t row);
  // Moves row `source` down to row `destination`, the compaction's step.
  void MoveRow(uint32_t source, uint32_t destination);
  void Truncate(uint32_t rows);
  // Releases every tween.
  void Clear();

 private:
  // A deque so that a record stays where it is while callbacks add tweens.
  std::deque<TweenRecord> records_;
  std::vector<uint32_t> freeSlots_;
};

}  // namespace eng
