#include "tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/Object.h"
#include "tween/TweenRuntime.h"

namespace eng {
namespace {

TweenRuntime& Runtime() {
  return TweenRuntime::Instance();
}

}  // namespace

bool Tween::IsActive() const {
  return Runtime().Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenRecord* record = Runtime().Live(*this);
  return record != nullptr && Runtime().IsPlaying(*record);
}

bool Tween::IsComplete() const {
  const TweenRecord* record = Runtime().Live(*this);
  return record != nullptr && record->completed;
}

Tween& Tween::SetDelay(float seconds) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr || record->started) return *this;
  record->delay = std::max(seconds, 0.0f);
  Runtime().Pool().local[record->row] = -record->delay;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr) return *this;
  TweenPool& pool = Runtime().Pool();
  pool.control[record->row] =
      (pool.control[record->row] & ~kEaseMask) | static_cast<uint32_t>(Easing::Resolve(ease));
  pool.overshoot[record->row] = overshoot;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr || record->started) return *this;
  TweenPool& pool = Runtime().Pool();
  pool.loops[record->row] = loops < 0 ? -1 : std::max(loops, 1);
  record->loopType = type;
  uint32_t& control = pool.control[record->row];
  control = type == LoopType::Yoyo ? control | kYoyo : control & ~kYoyo;
  Runtime().Refresh(*record);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr && !record->started) record->relative = relative;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr) return *this;
  uint32_t& control = Runtime().Pool().control[record->row];
  control = unscaled ? control | kUnscaled : control & ~kUnscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) record->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr) return *this;
  record->targetSlot = target != nullptr ? target->Slot() : 0;
  record->targetSerial = target != nullptr ? target->InstanceId() : 0;
  Runtime().Refresh(*record);
  return *this;
}

Tween& Tween::SetId(int id) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) record->id = id;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr) return *this;
  TweenPool& pool = Runtime().Pool();
  const float clamped = std::max(scale, 0.0f);
  pool.timeScale[record->row] = clamped;
  uint32_t& control = pool.control[record->row];
  control = clamped != 1.0f ? control | kOwnTimeScale : control & ~kOwnTimeScale;
  return *this;
}

float Tween::TimeScale() const {
  const TweenRecord* record = Runtime().Live(*this);
  return record != nullptr ? Runtime().Pool().timeScale[record->row] : 0.0f;
}

Tween& Tween::OnStart(std::function<void()> call) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) record->onStart = std::move(call);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
  TweenRecord* record = Runtime().Live(*this);
  if (record == nullptr) return *this;
  record->updates = static_cast<bool>(call);
  record->onUpdate = std::move(call);
  Runtime().Refresh(*record);
  return *this;
}

Tween& Tween::OnWaypoint(std::function<void(int index)> call) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) record->onWaypoint = std::move(call);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) record->onComplete = std::move(call);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> call) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) record->onKill = std::move(call);
  return *this;
}

void Tween::Pause() {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr && !Runtime().IsNested(*record)) {
    Runtime().Pool().control[record->row] |= kPaused;
  }
}

void Tween::Play() {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) Runtime().Pool().control[record->row] &= ~kPaused;
}

void Tween::Restart() {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) Runtime().Restart(*record);
}

void Tween::Complete() {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) Runtime().Complete(*record);
}

void Tween::Kill(bool complete) {
  TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) Runtime().Kill(*record, complete);
}

}  // namespace eng
