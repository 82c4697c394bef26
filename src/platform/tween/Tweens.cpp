/*
 * Puts a static interface over the one TweenRuntime, which holds the tweens; nothing is stored
 * here. Path, punch and caller-supplied values all pass through Add, so its null check covers them
 * before NewValue takes ownership, while float pointers and delayed calls have their own runtime
 * entry. The kill calls differ just in the predicate they hand to KillWhere. Time enters through
 * TweenSystem, which passes both frame times on so that each tween can use its own clock.
 */
#include "tween/Tweens.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "tween/PathValue.h"
#include "tween/PunchValue.h"
#include "tween/TweenRuntime.h"

namespace eng {
namespace {

class TweenSystem final : public EngineSystem {
 public:
  void OnTweens() override { Tweens::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
};

TweenSystem tweenSystem;
// Registration runs during static initialisation, as the left side of the comma; `tweenSystem`
// stands above because it must be constructed first.
const bool kJoined = (Engine::AddSystem(&tweenSystem), true);
const bool kTweensReset = (ResetRegistry::Add(&Tweens::Reset), true);

TweenRuntime& Runtime() {
  return TweenRuntime::Instance();
}

}  // namespace

Tween Tweens::To(float* value, float to, float duration) {
  if (value == nullptr) {
    Log::Warning("tween: no float to tween");
    return Tween();
  }
  return Runtime().NewFloat(value, to, duration);
}

Tween Tweens::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   std::vector<Vector3> waypoints, float duration, int samplesPerSegment) {
  return Add(std::make_unique<PathValue>(std::move(getter), std::move(setter), std::move(waypoints),
                                         samplesPerSegment),
             duration);
}

Tween Tweens::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Add(std::make_unique<PunchValue>(std::move(getter), std::move(setter), punch, duration,
                                          vibrato, elasticity),
             duration);
}

Tween Tweens::TimeScaleTo(Tween tween, float to, float duration) {
  // Both lambdas keep a copy of the handle, not a record. The starting time scale is read when the
  // easing tween starts, so a change made during its delay still counts.
  return To([tween] { return tween.TimeScale(); },
            [tween](float scale) mutable { tween.SetTimeScale(scale); }, to, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> call, bool unscaled) {
  return Runtime().NewCall(delay, std::move(call)).SetUnscaled(unscaled);
}

Sequence Tweens::NewSequence() {
  return Sequence(Runtime().NewSequence());
}

Tween Tweens::Add(std::unique_ptr<TweenValue> value, float duration) {
  if (value == nullptr) {
    Log::Warning("tween: no value to tween");
    return Tween();
  }
  return Runtime().NewValue(std::move(value), duration);
}

void Tweens::KillTarget(const Object* target, bool complete) {
  if (target == nullptr) return;
  // The serial is captured by value, so matching compares numbers and needs no access to the
  // object.
  const uint64_t serial = target->InstanceId();
  Runtime().KillWhere([serial](const TweenRecord& r) { return r.targetSerial == serial; },
                      complete);
}

void Tweens::KillId(int id, bool complete) {
  Runtime().KillWhere([id](const TweenRecord& r) { return r.id == id; }, complete);
}

void Tweens::KillAll(bool complete) {
  Runtime().KillWhere([](const TweenRecord&) { return true; }, complete);
}

int Tweens::ActiveCount() {
  return Runtime().ActiveCount();
}

void Tweens::Advance(float scaledSeconds, float unscaledSeconds) {
  Runtime().Advance(scaledSeconds, unscaledSeconds);
}

void Tweens::Reset() {
  Runtime().Clear();
}

}  // namespace eng
