/*
 * Makes tweens that read and write a Transform through pairs of member function pointers. The
 * plain methods only choose a pair: Property animates the value as a whole, Axis a single
 * component of it, and both set the transform as the tween's target. PunchScale and Path use other
 * kinds of tween, so they write their closures out. Rotations by Euler angles also choose between
 * interpolating quaternions and interpolating the angles themselves.
 */
#include "tween/TransformTweens.h"

#include <utility>

#include "engine/Transform.h"
#include "tween/Tweens.h"

namespace eng {
namespace {

template <class T>
using Getter = T (Transform::*)() const;
// T is deduced from getter, setter and end value together, so the three must agree on it; a setter
// taking its value by copy would not match.
template <class T>
using Setter = void (Transform::*)(const T&);

// A whole property of the transform. The transform outlives every call: the tween dies with its
// target before a step could reach a destroyed one.
template <class T>
Tween Property(Transform& transform, Getter<T> get, Setter<T> set, const T& to, float duration) {
  Transform* t = &transform;
  // The closures hold copies of the two member pointers, since they run after this call has
  // returned.
  return Tweens::To([t, get] { return (t->*get)(); }, [t, set](T value) { (t->*set)(value); }, to,
                    duration)
      .SetTarget(t);
}

// One axis of a vector property, leaving the others as they are at each step.
Tween Axis(Transform& transform, Getter<Vector3> get, Setter<Vector3> set, int axis, float to,
           float duration) {
  Transform* t = &transform;
  return Tweens::To([t, get, axis] { return (t->*get)()[axis]; },
                    [t, get, set, axis](float value) {
                      // The vector is read afresh at each step, so MoveX and MoveY can run side by
                      // side on one transform; writing back a vector stored at the start would
                      // undo the other's progress.
                      Vector3 v = (t->*get)();
                      v[axis] = value;
                      (t->*set)(v);
                    },
                    to, duration)
      .SetTarget(t);
}

}  // namespace

// Writes all three components at each step, so it would overwrite a MoveX running at the same
// time.
Tween TransformTweens::Move(Transform& transform, const Vector3& to, float duration) {
  return Property(transform, &Transform::Position, &Transform::SetPosition, to, duration);
}

// Axis indices 0, 1 and 2 are x, y and z.
Tween TransformTweens::MoveX(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::Position, &Transform::SetPosition, 0, to, duration);
}

Tween TransformTweens::MoveY(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::Position, &Transform::SetPosition, 1, to, duration);
}

Tween TransformTweens::MoveZ(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::Position, &Transform::SetPosition, 2, to, duration);
}

Tween TransformTweens::LocalMove(Transform& transform, const Vector3& to, float duration) {
  return Property(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to, duration);
}

Tween TransformTweens::LocalMoveX(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, to, duration);
}

Tween TransformTweens::LocalMoveY(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, to, duration);
}

Tween TransformTweens::LocalMoveZ(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, 2, to, duration);
}

// A quaternion target is an orientation, so it cannot ask for a full turn: 360 degrees is the same
// orientation as 0.
Tween TransformTweens::Rotate(Transform& transform, const Quaternion& to, float duration) {
  return Property(transform, &Transform::Rotation, &Transform::SetRotation, to, duration);
}

Tween TransformTweens::Rotate(Transform& transform, const Vector3& euler, float duration,
                              RotateMode mode) {
  if (mode == RotateMode::Shortest) return Rotate(transform, Quaternion::Euler(euler), duration);
  // Here the three angles are tweened as plain numbers, so going from y = 0 to y = 360 passes
  // through the angles between and makes the full turn.
  return Property(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, euler, duration);
}

Tween TransformTweens::LocalRotate(Transform& transform, const Quaternion& to, float duration) {
  return Property(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, to, duration);
}

Tween TransformTweens::LocalRotate(Transform& transform, const Vector3& euler, float duration,
                                   RotateMode mode) {
  // The same choice as in Rotate, made on the local rotation.
  if (mode == RotateMode::Shortest) {
    return LocalRotate(transform, Quaternion::Euler(euler), duration);
  }
  return Property(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, euler,
                  duration);
}

Tween TransformTweens::Scale(Transform& transform, float to, float duration) {
  // All axes head for the same value, whatever they start from: (1, 2, 4) scaled to 2 ends as (2,
  // 2, 2), not as a multiple of the start.
  return Scale(transform, Vector3(to, to, to), duration);
}

Tween TransformTweens::Scale(Transform& transform, const Vector3& to, float duration) {
  return Property(transform, &Transform::LocalScale, &Transform::SetLocalScale, to, duration);
}

Tween TransformTweens::ScaleX(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::LocalScale, &Transform::SetLocalScale, 0, to, duration);
}

Tween TransformTweens::ScaleY(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::LocalScale, &Transform::SetLocalScale, 1, to, duration);
}

Tween TransformTweens::ScaleZ(Transform& transform, float to, float duration) {
  return Axis(transform, &Transform::LocalScale, &Transform::SetLocalScale, 2, to, duration);
}

Tween TransformTweens::PunchScale(Transform& transform, const Vector3& punch, float duration,
                                  int vibrato, float elasticity) {
  Transform* t = &transform;
  // The punch is an offset from the scale, not a factor: punching a scale of 2 by 0.5 swings
  // towards 2.5.
  return Tweens::Punch([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); },
                       punch, duration, vibrato, elasticity)
      .SetTarget(t);
}

Tween TransformTweens::Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                            int samplesPerSegment) {
  Transform* t = &transform;
  // Both closures use Position, not LocalPosition, so the waypoints are in world space.
  return Tweens::Path([t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); },
                      std::move(waypoints), duration, samplesPerSegment)
      .SetTarget(t);
}

}  // namespace eng
