#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "math/Vector3.h"
#include "tween/Sequence.h"
#include "tween/Tween.h"
#include "tween/TweenTraits.h"
#include "tween/ValueTween.h"

namespace eng {

class Object;
class TweenValue;

// The type a getter returns, which its tween blends.
template <class Getter>
using TweenedType = std::remove_cvref_t<std::invoke_result_t<Getter&>>;

// Every tween of the process. Each frame, in the engine's tween phase, tweens advance by scaled
// frame time (Time::DeltaTime(), so they stand still at time scale 0) or, when unscaled, by
// unscaled frame time; each also by its own time scale. A new tween starts on the next advance
// (in the same frame when made before the tween phase): once its delay has run out it reads its
// start value, then moves towards its end value over its duration with its ease (kDefaultEase
// unless set). The reset at engine start kills every tween without callbacks.
//
// Ready-made tweens of the engine's components: TransformTweens, UITweens, ColorTweens,
// ParameterTweens.
class Tweens {
 public:
  // A float written through a pointer (no call per frame). The float must outlive the tween;
  // give it a target to make it die with the owner. A null pointer gives no tween.
  static Tween To(float* value, float to, float duration);
  // A float, int, Vector2/3/4, Quaternion or Color, read through `getter` when the tween starts
  // and written through `setter` at every step.
  template <class Getter, class Setter>
  requires Tweenable<TweenedType<Getter>>
  static Tween To(Getter&& getter, Setter&& setter, const TweenedType<Getter>& to, float duration) {
    using T = TweenedType<Getter>;
    return Add(
        std::make_unique<ValueTween<T>>(std::function<T()>(std::forward<Getter>(getter)),
                                        std::function<void(T)>(std::forward<Setter>(setter)), to),
        duration);
  }
  // A position moved from where it is at the start through `waypoints` along a Catmull-Rom curve
  // at an even speed (see PathValue); OnWaypoint reports the points reached.
  static Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    std::vector<Vector3> waypoints, float duration, int samplesPerSegment = 10);
  // A vector punched towards start + punch and swinging back to its start (see PunchValue).
  static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                     const Vector3& punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
  // Eases another tween's own time scale; does nothing once that tween is gone.
  static Tween TimeScaleTo(Tween tween, float to, float duration);
  // Runs `call` after `delay` seconds (scaled unless `unscaled`): a tween with no value, whose
  // completion is the call.
  static Tween DelayedCall(float delay, std::function<void()> call, bool unscaled = false);
  static Sequence NewSequence();
  // A tween of a value type of the caller's own.
  static Tween Add(std::unique_ptr<TweenValue> value, float duration);

  // Kill every tween of its own (tweens in sequences go with their sequence) with that target,
  // that id, or all; with complete, each jumps to its end and completes first.
  static void KillTarget(const Object* target, bool complete = false);
  static void KillId(int id, bool complete = false);
  static void KillAll(bool complete = false);
  // Tweens of their own that exist and have not been killed.
  static int ActiveCount();

  // One step of every tween (the engine calls this once per frame).
  static void Advance(float scaledSeconds, float unscaledSeconds);
  static void Reset();
};

}  // namespace eng
