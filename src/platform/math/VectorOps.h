#pragma once

#include <type_traits>

#include "math/Mathf.h"

// The algorithms Vector2, Vector3 and Vector4 share, written once over any vector type with
// Magnitude, SqrMagnitude, a static Dot, zero() and the arithmetic operators. SmoothDamp also
// takes plain floats, so Mathf shares it too.
namespace eng::detail {

// Vectors shorter than this count as zero wherever a direction is needed.
inline constexpr float kMinLength = 1e-5f;

template <class V>
V Normalized(const V& v) {
  const float length = v.Magnitude();
  return length > kMinLength ? v / length : V::zero();
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
  const V delta = target - current;
  const float distance = delta.Magnitude();
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

template <class V>
V Project(const V& v, const V& onNormal) {
  const float sqrLength = onNormal.SqrMagnitude();
  if (sqrLength <= kMinLength * kMinLength) return V::zero();
  return onNormal * (V::Dot(v, onNormal) / sqrLength);
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
  return v.SqrMagnitude() > maxLength * maxLength ? Normalized(v) * maxLength : v;
}

template <class V>
bool Approximately(const V& a, const V& b, float tolerance) {
  return (a - b).SqrMagnitude() <= tolerance * tolerance;
}

// The critically damped spring: the decay exp(-omega * dt) is approximated by
// 1 / (1 + x + 0.48x^2 + 0.235x^3), which stays stable for any step. The change is capped at
// maxSpeed * smoothTime, and a step that would cross the target lands on it and stops.
template <class T>
T SmoothDamp(T current, T target, T& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  constexpr bool kScalar = std::is_floating_point_v<T>;
  const auto dot = [](const T& a, const T& b) {
    if constexpr (kScalar) {
      return a * b;
    } else {
      return T::Dot(a, b);
    }
  };

  smoothTime = Mathf::Max(1e-4f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;

  T change = current - target;
  if constexpr (kScalar) {
    change = Mathf::Clamp(change, -maxChange, maxChange);
  } else {
    change = ClampMagnitude(change, maxChange);
  }
  const T goal = target;
  target = current - change;
  const T temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  T output = target + (change + temp) * decay;

  if (dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = T{};
  }
  return output;
}

}  // namespace eng::detail
