#pragma once

#include <functional>
#include <memory>

#include "tween/TweenPool.h"

namespace eng {

class Object;

// The clock of every tween: the one process-wide pool and what advancing, completing, killing
// and sequencing do to it. Tweens, Tween and Sequence are its public faces; game code uses those.
class TweenRuntime {
 public:
  static TweenRuntime& Instance();

  TweenPool& Pool() { return pool_; }
  // The record of a tween that exists and has not been killed; null otherwise.
  TweenRecord* Live(Tween tween);

  Tween NewFloat(float* value, float to, float duration);
  Tween NewValue(std::unique_ptr<TweenValue> value, float duration);
  Tween NewCall(float delay, std::function<void()> call);
  Tween NewSequence();

  // Advances every tween of its own by its frame time (scaled or unscaled) times its time scale,
  // in the order made; tweens made meanwhile wait for the next call. Ignored when called from
  // inside a callback of the pass.
  void Advance(float scaledSeconds, float unscaledSeconds);

  bool IsPlaying(const TweenRecord& record);
  bool IsNested(const TweenRecord& record) const { return record.parent != Tween(); }
  // Recomputes whether the record can take the fast path; call after changing what it depends
  // on (start, completion, target, update callback, loops).
  void Refresh(TweenRecord& record);
  void Restart(TweenRecord& record);
  void Complete(TweenRecord& record);
  void Kill(TweenRecord& record, bool complete);
  // Kills every tween of its own (not nested) for which `match` holds.
  void KillWhere(const std::function<bool(const TweenRecord&)>& match, bool complete);
  int ActiveCount();
  void Clear();

  // The record of a sequence that can still be built: active and not started (logged when it
  // has started); null otherwise.
  TweenRecord* Buildable(Tween sequence);
  // Places `item` in `sequence` at `start` seconds; false (logged) when either is not active,
  // the sequence has started, or the item has started, is already placed or holds the sequence.
  bool Place(Tween sequence, Tween item, float start, bool isLastPlaced);
  // The length of one loop of a sequence's timeline (kept as its duration; fixed once it starts).
  float TimelineLength(TweenRecord& sequence);

 private:
  bool Dead(const TweenRecord& record) const { return pool_.control[record.row] & kDead; }
  static bool TargetGone(const TweenRecord& record);
  bool MoreLoops(const TweenRecord& record);
  // The loop being played, 0 first; the number of plays, -1 for endless.
  int& Loop(const TweenRecord& record) { return pool_.loop[record.row]; }
  int Loops(const TweenRecord& record) const { return pool_.loops[record.row]; }
  float Span(TweenRecord& record);

  // Moves on every tween from `row` that needs nothing but its time and eased value written;
  // returns the first row that needs more (its time already moved on), or `rows`.
  uint32_t AdvanceFast(uint32_t row, uint32_t rows, float scaledSeconds, float unscaledSeconds);
  // Releases the dead rows.
  void Compact();
  // The slow step of a tween of its own, after its time moved on.
  void Step(uint32_t row);
  // Reads the start value; false when a callback killed the tween.
  bool Start(TweenRecord& record);
  // Shows the tween at `local` seconds into loop `loop`, with its path-point callbacks.
  void Render(TweenRecord& record, int loop, float local);
  void Write(TweenRecord& record, int loop, float local);
  void ReachPoints(TweenRecord& record, float progress);
  void EnterLoop(TweenRecord& record, int loop);
  void Finish(TweenRecord& record);
  // Nested tweens: shows the tween at `position` seconds of its span in the sequence.
  void Seek(TweenRecord& record, float position);
  void RenderTimeline(TweenRecord& sequence, float time);
  // Back to the start values, without callbacks; a tween not yet started is left alone.
  void Rewind(TweenRecord& record);
  void RewindItems(TweenRecord& sequence);
  // Dead without callbacks, with everything in it.
  void MarkDead(TweenRecord& record);
  Tween Make(TweenKind kind, float duration);

  TweenPool pool_;
  bool advancing_ = false;
  // Some row is dead and waits for Compact.
  bool anyDead_ = false;
};

}  // namespace eng
