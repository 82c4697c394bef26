/*
 * Turns calls on a tween handle into reads and writes of the shared TweenRuntime. Each method
 * first asks Live for the record behind the handle; with none, setters and controls do nothing and
 * queries return false or zero. Settings that the frame loop reads go into the pool's columns at
 * the record's row, the rest into the record. Setters that can change whether the fast path may
 * run the tween then call Refresh. Restart, Complete and Kill are carried out by the runtime.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/Object.h"
#include "tween/TweenRuntime.h"

namespace eng {
bool Tween::IsActive() const {
  return TweenRuntime::Instance().Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenRecord* record = TweenRuntime::Instance().Live(*this);
  return record != nullptr && TweenRuntime::Instance().IsPlaying(*record);
}

// With auto-kill this reads true only briefly, as inside OnComplete, because the tween is marked
// dead right after that callback.
bool Tween::IsComplete() const {
  const TweenRecord* record = TweenRuntime::Instance().Live(*this);
  return record != nullptr && record->completed;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr || record->started) return *this;
  record->delay = std::max(seconds, 0.0f);
  // The clock starts below zero and the tween starts on reaching it: a delay of 0.5 stores -0.5.
  // Inside a sequence, Seek subtracts record->delay instead.
  TweenRuntime::Instance().Pool().local[record->row] = -record->delay;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr) return *this;
  TweenPool& pool = TweenRuntime::Instance().Pool();
  // The old ease must be masked out first, or its bits would mix with the new one; the flags above
  // them are kept.
  pool.control[record->row] =
      (pool.control[record->row] & ~kEaseMask) | static_cast<uint32_t>(Easing::Resolve(ease));
  pool.overshoot[record->row] = overshoot;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr || record->started) return *this;
  TweenPool& pool = TweenRuntime::Instance().Pool();
  pool.loops[record->row] = loops < 0 ? -1 : std::max(loops, 1);
  record->loopType = type;
  uint32_t& control = pool.control[record->row];
  // The frame loop turns yoyo tweens round without reading the record, so the loop type is
  // mirrored in this bit.
  control = type == LoopType::Yoyo ? control | kYoyo : control & ~kYoyo;
  TweenRuntime::Instance().Refresh(*record);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  // Start adds the offset to the end value once, so a change after that could no longer take
  // effect.
  if (record != nullptr && !record->started) record->relative = relative;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr) return *this;
  uint32_t& control = TweenRuntime::Instance().Pool().control[record->row];
  control = unscaled ? control | kUnscaled : control & ~kUnscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) record->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr) return *this;
  record->targetSlot = target != nullptr ? target->Slot() : 0;
  record->targetSerial = target != nullptr ? target->InstanceId() : 0;
  // A tween with a target must take the full step, which checks that the target is alive before
  // writing; clearing the target may let it go fast again.
  TweenRuntime::Instance().Refresh(*record);
  return *this;
}

Tween& Tween::SetId(int id) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) record->id = id;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr) return *this;
  TweenPool& pool = TweenRuntime::Instance().Pool();
  const float clamped = std::max(scale, 0.0f);
  pool.timeScale[record->row] = clamped;
  uint32_t& control = pool.control[record->row];
  // The frame loop reads the time scale column only when this bit is set. A scale of 0 freezes the
  // clock, yet IsPlaying still reads true.
  control = clamped != 1.0f ? control | kOwnTimeScale : control & ~kOwnTimeScale;
  return *this;
}

float Tween::TimeScale() const {
  const TweenRecord* record = TweenRuntime::Instance().Live(*this);
  return record != nullptr ? TweenRuntime::Instance().Pool().timeScale[record->row] : 0.0f;
}

// Runs at most once in a tween's life, since Restart leaves the record started.
Tween& Tween::OnStart(std::function<void()> call) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) record->onStart = std::move(call);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record == nullptr) return *this;
  // Taken before the move, after which `call` no longer tells whether there was a callback.
  record->updates = static_cast<bool>(call);
  record->onUpdate = std::move(call);
  TweenRuntime::Instance().Refresh(*record);
  return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int index)> call) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) record->onWaypoint = std::move(call);
  return *this;
}

// A delayed call keeps its function in this same field, so setting a callback here replaces that
// function.
Tween& Tween::OnComplete(std::function<void()> call) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) record->onComplete = std::move(call);
  return *this;
}

// Items that die along with their sequence do not get this call, because MarkDead only flags them.
Tween& Tween::OnKill(std::function<void()> call) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) record->onKill = std::move(call);
  return *this;
}

void Tween::Pause() {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr && !TweenRuntime::Instance().IsNested(*record)) {
    TweenRuntime::Instance().Pool().control[record->row] |= kPaused;
  }
}

void Tween::Play() {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  // Needs no check for nesting: a nested tween is still held back from the frame loop by kNested.
  if (record != nullptr) TweenRuntime::Instance().Pool().control[record->row] &= ~kPaused;
}

void Tween::Restart() {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) TweenRuntime::Instance().Restart(*record);
}

void Tween::Complete() {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) TweenRuntime::Instance().Complete(*record);
}

// The handle reads inactive at once, while the row stays in the pool until a later compaction.
void Tween::Kill(bool complete) {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) TweenRuntime::Instance().Kill(*record, complete);
}

}  // namespace eng
