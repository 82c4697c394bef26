#pragma once

#include <cmath>
#include <concepts>

#include "math/Quaternion.h"

namespace eng {

// How a value type blends, for value tweens. Lerp goes beyond b for t > 1 (overshooting eases);
// Offset moves a value on by `cycles` times the change from `from` to `to`; Relative is the end
// value `by` away from `from`.
//
// Any type with +, - and * float (float, vectors, colours) gets the plain arithmetic blend.
template <class T>
struct TweenTraits {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Offset(const T& value, const T& from, const T& to, int cycles) {
    return cycles == 0 ? value : value + (to - from) * static_cast<float>(cycles);
  }
  static T Relative(const T& from, const T& by) { return from + by; }
};

// Whole numbers round the blend to the nearest integer.
template <>
struct TweenTraits<int> {
  static int Lerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
  }
  static int Offset(int value, int from, int to, int cycles) {
    return value + (to - from) * cycles;
  }
  static int Relative(int from, int by) { return from + by; }
};

// Rotations turn the shortest way; a relative end turns by `by` about the start's own axes.
template <>
struct TweenTraits<Quaternion> {
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
  }
  static Quaternion Offset(const Quaternion& value, const Quaternion& from, const Quaternion& to,
                           int cycles) {
    if (cycles == 0) return value;
    float angle = 0.0f;
    Vector3 axis;
    (to * Quaternion::Inverse(from)).ToAngleAxis(angle, axis);
    return Quaternion::AngleAxis(std::fmod(angle * static_cast<float>(cycles), 360.0f), axis) *
           value;
  }
  static Quaternion Relative(const Quaternion& from, const Quaternion& by) { return from * by; }
};

template <class T>
concept Tweenable = requires(const T& a, const T& b, int cycles) {
  { TweenTraits<T>::Lerp(a, b, 0.5f) } -> std::convertible_to<T>;
  { TweenTraits<T>::Offset(a, a, b, cycles) } -> std::convertible_to<T>;
  { TweenTraits<T>::Relative(a, b) } -> std::convertible_to<T>;
};

}  // namespace eng
