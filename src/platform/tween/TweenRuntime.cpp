/*
 * Moves every tween's clock once per Advance, eases the time into a value, writes it and runs the
 * callbacks. AdvanceFast handles plain float tweens straight from the pool's columns and hands any
 * row that needs more back to Advance, which passes it to Step; Step goes on to Start, EnterLoop,
 * Render or Finish. Tweens in a sequence are held out of that loop: drawing the sequence turns its
 * eased time into a Seek on each live item. Killing only sets kDead, and Compact frees the rows
 * after the pass, so rows and records stay put while callbacks run. A callback may kill its own
 * tween, so code that carries on after one checks Dead first.
 */
#include "tween/TweenRuntime.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"

namespace eng {
namespace {

// Float frame times add up to a hair under a whole duration (15 frames of 1/60 s can fall short
// of 0.25 s); within this many seconds of its end a delay or a loop counts as ended.
constexpr float kTolerance = 1e-5f;

// Runs a callback moved out of its record, so the callback may replace itself safely.
template <class... Args>
void Invoke(std::function<void(Args...)>& slot, Args... args) {
  if (!slot) return;
  std::function<void(Args...)> call = std::move(slot);
  // A moved-from function is not guaranteed to be empty. Emptying it here lets the test after the
  // call tell whether the callback installed a replacement, which is then kept.
  slot = nullptr;
  call(args...);
  if (!slot) slot = std::move(call);
}

void SetFlag(uint32_t& control, uint32_t flag, bool on) {
  control = on ? control | flag : control & ~flag;
}

}  // namespace

TweenRuntime& TweenRuntime::Instance() {
  static TweenRuntime runtime;
  return runtime;
}

// Find still returns killed tweens until they are compacted, so they are filtered out here.
TweenRecord* TweenRuntime::Live(Tween tween) {
  TweenRecord* record = pool_.Find(tween);
  return record != nullptr && !Dead(*record) ? record : nullptr;
}

Tween TweenRuntime::Make(TweenKind kind, float duration) {
  const Tween tween = pool_.Add();
  TweenRecord& record = *pool_.Find(tween);
  record.kind = kind;
  pool_.duration[record.row] = std::max(duration, 0.0f);
  return tween;
}

// The start value is not read here but in Start, after the delay. The pointer is not owned: it
// must stay valid while the tween lives, or belong to a target set on the tween, whose death stops
// the writing.
Tween TweenRuntime::NewFloat(float* value, float to, float duration) {
  const Tween tween = Make(TweenKind::Float, duration);
  const uint32_t row = pool_.Find(tween)->row;
  pool_.out[row] = value;
  pool_.to[row] = to;
  return tween;
}

Tween TweenRuntime::NewValue(std::unique_ptr<TweenValue> value, float duration) {
  const Tween tween = Make(TweenKind::Value, duration);
  pool_.Find(tween)->value = std::move(value);
  return tween;
}

// A tween of no length whose completion is the call. With a delay of 0.5 and frames of 0.2 the
// clock reads -0.3, -0.1, then 0.1, and the third frame starts it, finishes it and runs the call.
Tween TweenRuntime::NewCall(float delay, std::function<void()> call) {
  const Tween tween = Make(TweenKind::Call, 0.0f);
  TweenRecord& record = *pool_.Find(tween);
  record.delay = std::max(delay, 0.0f);
  record.onComplete = std::move(call);
  pool_.local[record.row] = -record.delay;
  return tween;
}

Tween TweenRuntime::NewSequence() {
  const Tween tween = Make(TweenKind::Sequence, 0.0f);
  // A sequence's ease warps its whole timeline, so by default it keeps its items' timing.
  uint32_t& control = pool_.control[pool_.Find(tween)->row];
  control = (control & ~kEaseMask) | static_cast<uint32_t>(Ease::Linear);
  return tween;
}

void TweenRuntime::Advance(float scaledSeconds, float unscaledSeconds) {
  // A callback that calls Advance gets nothing: a nested pass would move the clocks twice and
  // compact rows that the outer pass is still walking.
  if (advancing_) return;
  advancing_ = true;
  // Rows made by callbacks during the pass lie past `rows` and wait for the next advance.
  const uint32_t rows = pool_.Rows();
  // AdvanceFast returns the first row it cannot deal with, or `rows` when done. It is entered
  // afresh after each such row, because callbacks in Step may add tweens and so reallocate the
  // columns.
  for (uint32_t row = AdvanceFast(0, rows, scaledSeconds, unscaledSeconds); row < rows;
       row = AdvanceFast(row + 1, rows, scaledSeconds, unscaledSeconds)) {
    if ((pool_.control[row] & kHold) == 0) {
      Step(row);
    } else if (TargetGone(pool_.RecordAt(row))) {
      // Waiting tweens die with their target too.
      MarkDead(pool_.RecordAt(row));
    }
  }
  // Waits until the pass is over, since moving rows during it would shift the indices still to be
  // visited.
  if (anyDead_) Compact();
  advancing_ = false;
}

uint32_t TweenRuntime::AdvanceFast(uint32_t row, uint32_t rows, float scaledSeconds,
                                   float unscaledSeconds) {
  // Raw columns in locals: nothing in this loop can grow the pool, so they stay valid, and the
  // compiler need not reload them around the writes through `out`.
  float* const local = pool_.local.data();
  const float* const duration = pool_.duration.data();
  const float* const timeScale = pool_.timeScale.data();
  const float* const overshoot = pool_.overshoot.data();
  const int* const loops = pool_.loops.data();
  int* const loop = pool_.loop.data();
  const float* const from = pool_.from.data();
  const float* const to = pool_.to.data();
  float* const* const out = pool_.out.data();
  uint32_t* const control = pool_.control.data();
  for (; row < rows; ++row) {
    uint32_t flags = control[row];
    if ((flags & kHold) != 0) {
      // Paused and completed tweens still die with their target.
      if ((flags & (kDead | kNested)) == 0) return row;
      // Dead rows await compaction, and nested ones have their target checked in Seek.
      continue;
    }
    // Columns that most tweens leave at their defaults are read only by the tweens that set
    // them, so the loop streams fewer cache lines.
    float seconds = (flags & kUnscaled) != 0 ? unscaledSeconds : scaledSeconds;
    if ((flags & kOwnTimeScale) != 0) seconds *= timeScale[row];
    // Time is added before the row may be handed over, so Step must not add it again. A restarted
    // float tween can be fast yet back in its delay, which is why a negative clock is handed over
    // too.
    float now = local[row] += seconds;
    if ((flags & kSlow) != 0 || now < 0.0f) return row;
    const float length = duration[row];
    if (now + kTolerance >= length) {
      // Into the next loop, when there is one and this step does not pass it too: with no
      // callbacks to run, nothing else happens at a loop's end.
      if ((loops[row] >= 0 && loop[row] >= loops[row] - 1) || now - length + kTolerance >= length) {
        return row;
      }
      // In a 1 s loop, 0.95 plus a 0.1 frame gives 1.05, which becomes 0.05 of the next loop; for
      // a yoyo turning back, progress is then 0.95. The max matters when the tolerance ended the
      // loop a hair early and the remainder is negative.
      now = local[row] = std::max(now - length, 0.0f);
      ++loop[row];
      if ((flags & kYoyo) != 0) control[row] = flags ^= kReversed;
    }
    // The length is never zero here: such a tween meets both end tests above and has gone to Step.
    float progress = now / length;
    if ((flags & kReversed) != 0) progress = 1.0f - progress;
    const auto ease = static_cast<Ease>(flags & kEaseMask);
    // Write passes the row's overshoot for any ease, so an ease that comes to depend on it must be
    // listed here for both paths to agree.
    const bool back = ease == Ease::InBack || ease == Ease::OutBack;
    *out[row] =
        from[row] + (to[row] - from[row]) *
                        Easing::Evaluate(ease, progress, back ? overshoot[row] : kDefaultOvershoot);
  }
  return rows;
}

void TweenRuntime::Compact() {
  // Survivors move down, keeping the order they were made in.
  uint32_t kept = 0;
  for (uint32_t row = 0; row < pool_.Rows(); ++row) {
    if ((pool_.control[row] & kDead) != 0) {
      pool_.Release(row);
      continue;
    }
    // With rows A, B, C and B dead, C moves from row 2 to row 1 and two rows remain. `kept` never
    // passes `row`, so no survivor is overwritten before it has moved.
    if (kept != row) pool_.MoveRow(row, kept);
    ++kept;
  }
  pool_.Truncate(kept);
  anyDead_ = false;
}

bool TweenRuntime::TargetGone(const TweenRecord& record) {
  return record.targetSerial != 0 && !Object::IsAlive(record.targetSlot, record.targetSerial);
}

bool TweenRuntime::MoreLoops(const TweenRecord& record) {
  // Loops count from 0: of three plays, 0 and 1 have more to come and 2 is the last.
  return Loops(record) < 0 || Loop(record) < Loops(record) - 1;
}

void TweenRuntime::Refresh(TweenRecord& record) {
  // Each condition rules out something the fast loop cannot do, so code that changes one of these
  // fields must call Refresh. A completion callback is no bar, because the last step is handed to
  // Step anyway.
  const bool fast = record.kind == TweenKind::Float && record.started && !record.completed &&
                    record.targetSerial == 0 && !record.updates &&
                    record.loopType != LoopType::Incremental;
  SetFlag(pool_.control[record.row], kSlow, !fast);
}

void TweenRuntime::Step(uint32_t row) {
  TweenRecord& record = pool_.RecordAt(row);
  if (TargetGone(record)) {
    MarkDead(record);
    return;
  }
  if (pool_.local[row] + kTolerance < 0.0f) return;
  // Time beyond the delay is kept, so a clock at 0.1 starts the tween 0.1 s in; only a value
  // within the tolerance below zero is lifted to 0.
  pool_.local[row] = std::max(pool_.local[row], 0.0f);
  if (!record.started && !Start(record)) return;
  const float duration = pool_.duration[row];
  // A tween of no length ends as soon as it starts, whatever its loops.
  if (duration <= 0.0f) {
    Finish(record);
    return;
  }
  // A long frame may pass several loops, and each is ended in turn. With three loops of 1 s and
  // the clock at 2.3, it goes to 1.3 in loop 1, then 0.3 in loop 2, which is drawn below with one
  // OnUpdate.
  while (pool_.local[row] + kTolerance >= duration && MoreLoops(record)) {
    pool_.local[row] = std::max(pool_.local[row] - duration, 0.0f);
    EnterLoop(record, Loop(record) + 1);
    if (Dead(record)) return;
  }
  if (pool_.local[row] + kTolerance >= duration) {
    Finish(record);
    return;
  }
  Render(record, Loop(record), pool_.local[row]);
  if (!Dead(record)) Invoke(record.onUpdate);
}

// Returns false when OnStart killed the tween, and the caller must then leave it alone.
bool TweenRuntime::Start(TweenRecord& record) {
  record.started = true;
  const uint32_t row = record.row;
  switch (record.kind) {
    case TweenKind::Float: {
      const float start = *pool_.out[row];
      pool_.from[row] = start;
      // Starting at 3 with an offset of 2 makes the end value 5. `started` is never cleared, so a
      // restart does not add the offset again.
      if (record.relative) pool_.to[row] += start;
      break;
    }
    case TweenKind::Value:
      record.value->Begin(record.relative);
      break;
    case TweenKind::Sequence:
      TimelineLength(record);
      break;
    case TweenKind::Call:
      break;
  }
  Refresh(record);
  Invoke(record.onStart);
  return !Dead(record);
}

void TweenRuntime::Write(TweenRecord& record, int loop, float local) {
  const uint32_t row = record.row;
  const float duration = pool_.duration[row];
  float progress = duration > 0.0f ? std::clamp(local / duration, 0.0f, 1.0f) : 1.0f;
  if (record.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
  const float eased = Easing::Evaluate(static_cast<Ease>(pool_.control[row] & kEaseMask), progress,
                                       pool_.overshoot[row]);
  // Incremental loops add the whole change once per finished loop: from 0 to 10, halfway through
  // loop 2 gives 10 * (0.5 + 2) = 25.
  const int cycles = record.loopType == LoopType::Incremental ? loop : 0;
  switch (record.kind) {
    case TweenKind::Float: {
      const float from = pool_.from[row];
      *pool_.out[row] = from + (pool_.to[row] - from) * (eased + static_cast<float>(cycles));
      break;
    }
    case TweenKind::Value:
      record.value->Apply(eased, cycles);
      break;
    case TweenKind::Sequence:
      // Some eases overshoot 0 to 1, but a timeline has nothing to show outside its length.
      RenderTimeline(record, std::clamp(eased, 0.0f, 1.0f) * duration);
      break;
    case TweenKind::Call:
      break;
  }
}

void TweenRuntime::Render(TweenRecord& record, int loop, float local) {
  Write(record, loop, local);
  if (Dead(record) || record.value == nullptr || record.value->PointCount() == 0) return;
  // Points are reached going forwards only.
  if (record.loopType == LoopType::Yoyo && loop % 2 == 1) return;
  const uint32_t row = record.row;
  const float duration = pool_.duration[row];
  const float progress = duration > 0.0f ? std::clamp(local / duration, 0.0f, 1.0f) : 1.0f;
  // Points are judged by the eased progress, the same that placed the value, not by plain time.
  ReachPoints(record, Easing::Evaluate(static_cast<Ease>(pool_.control[row] & kEaseMask), progress,
                                       pool_.overshoot[row]));
}

void TweenRuntime::ReachPoints(TweenRecord& record, float progress) {
  const int count = record.value->PointCount();
  while (record.nextPoint < count &&
         progress + kTolerance >= record.value->PointProgress(record.nextPoint)) {
    // Moved on before the call, so a callback that completes the tween does not get the same point
    // again. It only grows within a loop, so an ease that swings back repeats no point.
    const int index = record.nextPoint++;
    Invoke(record.onWaypoint, index);
    if (Dead(record)) return;
  }
}

void TweenRuntime::EnterLoop(TweenRecord& record, int loop) {
  // Seek can also enter an earlier loop, and then the end of the loop being left is not shown.
  if (loop > Loop(record)) {
    // The end of the loop being left: its last path points and sequence callbacks happen.
    Render(record, Loop(record), pool_.duration[record.row]);
    if (Dead(record)) return;
    if (record.kind == TweenKind::Sequence && record.loopType != LoopType::Yoyo) {
      // The next loop plays the items from the start again. A yoyo sequence instead runs them
      // backwards from where they are.
      RewindItems(record);
    }
  }
  Loop(record) = loop;
  record.nextPoint = 0;
  SetFlag(pool_.control[record.row], kReversed, record.loopType == LoopType::Yoyo && loop % 2 == 1);
}

void TweenRuntime::Finish(TweenRecord& record) {
  // Jumps to the last loop, so a yoyo of two loops ends at its start value even when completed
  // during the first. An endless tween stays in its current loop.
  if (Loops(record) > 0) Loop(record) = Loops(record) - 1;
  const uint32_t row = record.row;
  pool_.local[row] = pool_.duration[row];
  Render(record, Loop(record), pool_.duration[row]);
  if (Dead(record)) return;
  Invoke(record.onUpdate);
  if (Dead(record)) return;
  // Set before OnComplete runs, so a Restart inside the callback clears it and the check below
  // then spares the tween.
  record.completed = true;
  pool_.control[row] |= kIdle;
  Refresh(record);
  Invoke(record.onComplete);
  // The completion callback may have restarted or killed it.
  if (Dead(record) || !record.completed || !record.autoKill) return;
  // Dead before OnKill runs, so the handle already reads inactive there and killing it again does
  // nothing.
  MarkDead(record);
  Invoke(record.onKill);
}

float TweenRuntime::Span(TweenRecord& record) {
  const float length =
      record.kind == TweenKind::Sequence ? TimelineLength(record) : pool_.duration[record.row];
  // The delay counts once and an endless tween as one loop: a 0.5 delay and three loops of 2 s
  // span 6.5 s.
  return record.delay + length * static_cast<float>(Loops(record) < 0 ? 1 : Loops(record));
}

float TweenRuntime::TimelineLength(TweenRecord& sequence) {
  // Fixed once playing: an item that dies on the way must not move the clock of the rest.
  if (sequence.started) return pool_.duration[sequence.row];
  float length = sequence.intervalEnd;
  for (const SequenceItem& item : sequence.items) {
    TweenRecord* record = Live(item.tween);
    if (record != nullptr) length = std::max(length, item.start + Span(*record));
  }
  // An item placed at 1 s that spans 2 s gives at least 3. Stored as the duration, this is what
  // the sequence's own clock runs against.
  pool_.duration[sequence.row] = length;
  return length;
}

// Shows a nested tween at `position` seconds after its place on the timeline, in either direction.
// At timeline time 1.5, an item placed at 1 with a 0.2 delay gets position 0.5 and is 0.3 into its
// play.
void TweenRuntime::Seek(TweenRecord& record, float position) {
  if (TargetGone(record)) {
    MarkDead(record);
    return;
  }
  if (position - record.delay + kTolerance < 0.0f) {
    Rewind(record);
    return;
  }
  const float local = std::max(position - record.delay, 0.0f);
  record.rewound = false;
  if (!record.started && !Start(record)) return;
  const float duration = pool_.duration[record.row];
  const int loops = Loops(record) < 0 ? 1 : Loops(record);
  if (local + kTolerance >= duration * static_cast<float>(loops)) {
    // The end is shown once only; after that a later item driving the same value is not
    // overwritten by this one.
    if (record.completed) return;
    if (Loop(record) != loops - 1) EnterLoop(record, loops - 1);
    if (Dead(record)) return;
    Render(record, Loop(record), duration);
    if (Dead(record)) return;
    Invoke(record.onUpdate);
    if (Dead(record)) return;
    record.completed = true;
    // Auto-kill is not looked at here: the item must survive so that the timeline can play it
    // again.
    Invoke(record.onComplete);
    return;
  }
  record.completed = false;
  // The duration is above zero, as an item of no length took the branch above. With three loops of
  // 1 s, 2.3 gives loop 2, drawn at 0.3.
  const int loop = std::min(static_cast<int>(local / duration), loops - 1);
  if (loop != Loop(record)) {
    EnterLoop(record, loop);
    if (Dead(record)) return;
  }
  Render(record, loop, local - static_cast<float>(loop) * duration);
  if (!Dead(record)) Invoke(record.onUpdate);
}

void TweenRuntime::RenderTimeline(TweenRecord& sequence, float time) {
  // Going back, later items are shown first, so earlier ones have the last word on shared values.
  const bool backwards = time < sequence.timelinePosition;
  sequence.timelinePosition = time;
  const size_t count = sequence.items.size();
  for (size_t k = 0; k < count; ++k) {
    const SequenceItem item = sequence.items[backwards ? count - 1 - k : k];
    TweenRecord* record = Live(item.tween);
    if (record == nullptr) continue;
    // Items far behind the current time are asked too, so one lying wholly inside a long frame
    // still starts and completes. For an item not yet reached the position is negative, which
    // leads to Rewind.
    Seek(*record, time - item.start);
    if (Dead(sequence)) return;
  }
}

void TweenRuntime::Rewind(TweenRecord& record) {
  // A tween that never started has changed nothing, so there is nothing to put back.
  if (!record.started || record.rewound) return;
  record.rewound = true;
  record.completed = false;
  Loop(record) = 0;
  record.nextPoint = 0;
  SetFlag(pool_.control[record.row], kReversed, false);
  if (record.kind == TweenKind::Sequence) {
    // Drawing the timeline at 0 would start items placed there and run their callbacks; this puts
    // the values back silently.
    RewindItems(record);
  } else if (!TargetGone(record)) {
    Write(record, 0, 0.0f);
  }
}

void TweenRuntime::RewindItems(TweenRecord& sequence) {
  sequence.timelinePosition = 0.0f;
  // Last to first, so the earliest item has the final word: if one moves a value from 0 to 5 and
  // the next from 5 to 10, the value goes to 5, then 0.
  for (auto it = sequence.items.rbegin(); it != sequence.items.rend(); ++it) {
    TweenRecord* record = Live(it->tween);
    if (record != nullptr) Rewind(*record);
  }
}

void TweenRuntime::MarkDead(TweenRecord& record) {
  pool_.control[record.row] |= kDead;
  anyDead_ = true;
  // Items die with their sequence, nested sequences included, and none of their callbacks run.
  for (const SequenceItem& item : record.items) {
    TweenRecord* nested = Live(item.tween);
    if (nested != nullptr) MarkDead(*nested);
  }
}

bool TweenRuntime::IsPlaying(const TweenRecord& record) {
  // Only the outermost sequence has a clock, so its state decides for all tweens inside it.
  const TweenRecord* root = &record;
  while (IsNested(*root)) {
    root = Live(root->parent);
    if (root == nullptr) return false;
  }
  return (pool_.control[root->row] & kPaused) == 0 && !root->completed;
}

void TweenRuntime::Restart(TweenRecord& record) {
  if (IsNested(record)) return;
  Rewind(record);
  // Nothing in the frame loop clears this mark, so if it stayed set the next Restart would skip
  // writing the start value.
  record.rewound = false;
  record.completed = false;
  Loop(record) = 0;
  record.nextPoint = 0;
  pool_.local[record.row] = -record.delay;
  pool_.control[record.row] &= ~(kIdle | kPaused | kReversed);
  Refresh(record);
}

void TweenRuntime::Complete(TweenRecord& record) {
  if (IsNested(record) || record.completed) return;
  if (TargetGone(record)) {
    MarkDead(record);
    return;
  }
  // A tween completed during its delay still reads its start value and runs OnStart before it
  // jumps to the end.
  if (!record.started && !Start(record)) return;
  Finish(record);
}

void TweenRuntime::Kill(TweenRecord& record, bool complete) {
  if (Dead(record)) return;
  if (complete) {
    Complete(record);
    // With auto-kill, Complete has already killed the tween and run OnKill, which must not run
    // twice.
    if (Dead(record)) return;
  }
  MarkDead(record);
  Invoke(record.onKill);
}

void TweenRuntime::KillWhere(const std::function<bool(const TweenRecord&)>& match, bool complete) {
  // Callbacks may add rows while this runs; those are new and not asked about.
  const uint32_t rows = pool_.Rows();
  for (uint32_t row = 0; row < rows; ++row) {
    TweenRecord& record = pool_.RecordAt(row);
    // Dead is asked anew at each row, because the callbacks of an earlier kill may have killed
    // this tween too.
    if (Dead(record) || IsNested(record) || !match(record)) continue;
    Kill(record, complete);
  }
}

// Paused tweens and completed ones kept without auto-kill are counted; a sequence counts as one,
// whatever it holds.
int TweenRuntime::ActiveCount() {
  int count = 0;
  for (uint32_t row = 0; row < pool_.Rows(); ++row) {
    const TweenRecord& record = pool_.RecordAt(row);
    if (!Dead(record) && !IsNested(record)) ++count;
  }
  return count;
}

void TweenRuntime::Clear() {
  // Frees everything at once without running any tween callbacks, unlike Kill.
  pool_.Clear();
  anyDead_ = false;
}

TweenRecord* TweenRuntime::Buildable(Tween sequence) {
  TweenRecord* timeline = Live(sequence);
  if (timeline == nullptr || timeline->kind != TweenKind::Sequence) return nullptr;
  if (timeline->started) {
    Log::Warning("tween: a sequence cannot change once it has started");
    return nullptr;
  }
  return timeline;
}

bool TweenRuntime::Place(Tween sequence, Tween item, float start, bool isLastPlaced) {
  TweenRecord* timeline = Buildable(sequence);
  if (timeline == nullptr) return false;
  TweenRecord* record = Live(item);
  if (record == nullptr) {
    Log::Warning("tween: only an active tween can be placed in a sequence");
    return false;
  }
  bool holdsSequence = item == sequence;
  // Climbs from the sequence through its holders to prevent a cycle. If A holds B, placing A into
  // B is refused, because B's parent is A.
  for (const TweenRecord* up = timeline; up != nullptr && !holdsSequence;
       up = IsNested(*up) ? Live(up->parent) : nullptr) {
    holdsSequence = up->parent == item;
  }
  if (record->started || IsNested(*record) || holdsSequence) {
    Log::Warning("tween: a tween joins one sequence, before it starts, and never its own");
    return false;
  }
  // From here the item gets its time from Seek alone. The refusals come before this, so a failed
  // call leaves both tweens unchanged.
  record->parent = sequence;
  pool_.control[record->row] |= kNested;
  timeline->items.push_back({item, start});
  if (isLastPlaced) timeline->lastItemStart = start;
  // Measured at each placement, because once the sequence has started the stored length is
  // returned as it is.
  TimelineLength(*timeline);
  return true;
}

}  // namespace eng
