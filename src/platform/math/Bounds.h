#pragma once

#include <iosfwd>

#include "math/Ray.h"
#include "math/Vector3.h"

namespace eng {

// An axis-aligned box given by its centre and half-size (extents). Default-constructed to a
// point at the origin. Faces count as inside.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center, const Vector3& size)
      : center(center), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Grows to include point.
  constexpr void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
  }
  // Grows to include other.
  constexpr void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
  }
  // Adds amount to the size along every axis (half on each side).
  constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  constexpr bool Contains(const Vector3& point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
  }
  // Touching boxes intersect.
  constexpr bool Intersects(const Bounds& other) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const Vector3 otherLo = other.Min();
    const Vector3 otherHi = other.Max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
  }
  // The point of the box nearest to point; point itself when inside.
  constexpr Vector3 ClosestPoint(const Vector3& point) const {
    return Vector3::Min(Vector3::Max(point, Min()), Max());
  }
  // Squared distance from point to the box; 0 inside.
  constexpr float SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).SqrMagnitude();
  }
  // True when the ray meets the box. distance (if given) receives how far along the ray the box
  // is entered, 0 when the origin is inside; it is left alone on a miss.
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;

  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace eng
