#pragma once

#include <vector>

#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "tween/Tween.h"

namespace eng {

class Transform;

// How a tween to Euler angles turns.
enum class RotateMode : uint8_t {
  // The shortest way to the rotation the angles give (a quaternion blend).
  Shortest,
  // Through every angle between the angles read at the start and the given ones, so
  // (0, 0, 720) turns twice: what spinning objects use.
  Beyond360,
};

// Ready-made tweens of a transform. Each targets the transform, so it dies with it and
// Tweens::KillTarget(transform) finds it; SetRelative makes the end value an offset (for
// rotations: further turn) from the value at the start.
class TransformTweens {
 public:
  static Tween Move(Transform& transform, const Vector3& to, float duration);
  static Tween MoveX(Transform& transform, float to, float duration);
  static Tween MoveY(Transform& transform, float to, float duration);
  static Tween MoveZ(Transform& transform, float to, float duration);
  static Tween LocalMove(Transform& transform, const Vector3& to, float duration);
  static Tween LocalMoveX(Transform& transform, float to, float duration);
  static Tween LocalMoveY(Transform& transform, float to, float duration);
  static Tween LocalMoveZ(Transform& transform, float to, float duration);

  // World rotation, the shortest way.
  static Tween Rotate(Transform& transform, const Quaternion& to, float duration);
  // World rotation to Euler angles (degrees). Relative Beyond360 adds the angles.
  static Tween Rotate(Transform& transform, const Vector3& euler, float duration,
                      RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotate(Transform& transform, const Quaternion& to, float duration);
  static Tween LocalRotate(Transform& transform, const Vector3& euler, float duration,
                           RotateMode mode = RotateMode::Shortest);

  // Local scale: uniform, by vector, one axis.
  static Tween Scale(Transform& transform, float to, float duration);
  static Tween Scale(Transform& transform, const Vector3& to, float duration);
  static Tween ScaleX(Transform& transform, float to, float duration);
  static Tween ScaleY(Transform& transform, float to, float duration);
  static Tween ScaleZ(Transform& transform, float to, float duration);
  // Local scale punched by `punch` and back to where it was (see PunchValue).
  static Tween PunchScale(Transform& transform, const Vector3& punch, float duration,
                          int vibrato = 10, float elasticity = 1.0f);

  // World position along a Catmull-Rom curve through `waypoints` (see Tweens::Path).
  static Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                    int samplesPerSegment = 10);
};

}  // namespace eng
