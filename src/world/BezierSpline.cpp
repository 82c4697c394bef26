/*
 * Evaluates a chain of cubic Bezier curves and re-times it so that equal steps cover roughly equal
 * distances. Curve splits a whole-path parameter into a curve index and a local parameter for
 * GetPoint and GetVelocity. CalculateArcLenghts samples GetPoint into a table of running
 * distances, which GetProgress inverts for the accurate getters. Nothing here rebuilds the table,
 * so it must be calculated again after the points or the object's scale change.
 */
#include "world/BezierSpline.h"

#include "engine/Transform.h"
#include "math/Mathf.h"

ENG_REGISTER(BezierSpline)

using eng::Vector3;

int BezierSpline::CurveCount() const {
  // Seven points give (7 - 1) / 3 = 2 curves; an eighth is ignored. The empty test matters because
  // size() - 1 is unsigned and would wrap.
  return points.empty() ? 0 : static_cast<int>((points.size() - 1) / 3);
}

bool BezierSpline::Curve(float t, int& curve, float& u) const {
  const int count = CurveCount();
  if (count <= 0) return false;
  // The end is handled apart, since scaling t = 1 would give an index one past the last curve.
  // With two curves, t = 0.75 scales to 1.5: curve 1, u = 0.5.
  if (t >= 1) {
    curve = count - 1;
    u = 1;
    return true;
  }
  const float scaled = eng::Mathf::Clamp01(t) * static_cast<float>(count);
  curve = static_cast<int>(scaled);
  u = scaled - static_cast<float>(curve);
  return true;
}

Vector3 BezierSpline::GetPoint(float t) const {
  int c = 0;
  float u = 0;
  if (!Curve(t, c, u)) return GetTransform()->Position();
  const size_t i = static_cast<size_t>(c) * 3;
  const float v = 1 - u;
  const Vector3 local = points[i] * (v * v * v) + points[i + 1] * (3 * v * v * u) +
                        points[i + 2] * (3 * v * u * u) + points[i + 3] * (u * u * u);
  return GetTransform()->TransformPoint(local);
}

Vector3 BezierSpline::GetVelocity(float t) const {
  int c = 0;
  float u = 0;
  if (!Curve(t, c, u)) return Vector3::zero();
  const size_t i = static_cast<size_t>(c) * 3;
  const float v = 1 - u;
  const Vector3 local = (points[i + 1] - points[i]) * (3 * v * v) +
                        (points[i + 2] - points[i + 1]) * (6 * v * u) +
                        (points[i + 3] - points[i + 2]) * (3 * u * u);
  const eng::Transform* t0 = GetTransform();
  // Subtracting the position cancels the translation, leaving a derivative that is only rotated
  // and scaled.
  return t0->TransformPoint(local) - t0->Position();
}

void BezierSpline::CalculateArcLenghts(int n) {
  // At least one segment is kept, so a built table has two entries or more, the first being 0.
  _arcDistances.assign(static_cast<size_t>(n < 1 ? 1 : n) + 1, 0.0f);
  const auto segments = static_cast<float>(_arcDistances.size() - 1);
  Vector3 previous = GetPoint(0);
  for (size_t i = 1; i < _arcDistances.size(); ++i) {
    const Vector3 next = GetPoint(static_cast<float>(i) / segments);
    _arcDistances[i] = _arcDistances[i - 1] + Vector3::Distance(previous, next);
    previous = next;
  }
}

float BezierSpline::GetAccurateDistance() const {
  return _arcDistances.empty() ? 0.0f : _arcDistances.back();
}

int BezierSpline::IndexOfLargestValueSmallerThan(float d) const {
  for (size_t i = 0; i + 1 < _arcDistances.size(); ++i) {
    if (_arcDistances[i + 1] >= d) return static_cast<int>(i);
  }
  return 0;
}

float BezierSpline::GetProgress(float f) const {
  if (_arcDistances.size() < 2) return f;
  // For a table of 0, 2, 6 and f = 0.5 the target is 3, in segment 1. That gives 1 + (3 - 2) / 4 =
  // 1.25, and over two segments 0.625.
  const float target = GetAccurateDistance() * f;
  const int index = IndexOfLargestValueSmallerThan(target);
  const auto i = static_cast<size_t>(index);
  const float before = _arcDistances[i];
  const float span = _arcDistances[i + 1] - before;
  float at = static_cast<float>(index);
  // A segment of no length, where sampled points coincide, must not be divided by.
  if (!eng::Mathf::Approximately(before, target) && span > 0) at += (target - before) / span;
  return at / static_cast<float>(_arcDistances.size() - 1);
}

Vector3 BezierSpline::GetAccuratePoint(float f) const {
  return GetPoint(GetProgress(f));
}

Vector3 BezierSpline::GetAccurateDirection(float f) const {
  return GetVelocity(GetProgress(f)).Normalized();
}

bool BezierSpline::IsPath() const {
  // Rounding leaves a few millionths of a unit on a path whose points all coincide.
  constexpr float kNoLength = 1e-3f;
  return CurveCount() >= 1 && GetAccurateDistance() > kNoLength;
}
