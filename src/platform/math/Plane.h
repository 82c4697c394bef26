#pragma once

#include <iosfwd>

#include "math/Ray.h"
#include "math/Vector3.h"

namespace eng {

// The plane Dot(normal, p) + distance == 0, with a unit normal. Its positive side is the one
// the normal points to. Default-constructed to all zero (no plane).
struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // normal is normalised.
  Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}
  // The plane through point; normal is normalised.
  Plane(const Vector3& normal, const Vector3& point)
      : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point)) {}
  // The plane through a, b and c, with normal Cross(b - a, c - a) normalised: the normal faces
  // the side from which a, b, c run clockwise.
  Plane(const Vector3& a, const Vector3& b, const Vector3& c)
      : Plane(Vector3::Cross(b - a, c - a), a) {}

  // Signed: positive on the normal's side.
  constexpr float GetDistanceToPoint(const Vector3& point) const {
    return Vector3::Dot(normal, point) + distance;
  }
  // True on the normal's side.
  constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
    return GetSide(a) == GetSide(b);
  }
  constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
    return point - normal * GetDistanceToPoint(point);
  }
  // The same plane facing the other way.
  constexpr Plane Flipped() const {
    Plane p;
    p.normal = -normal;
    p.distance = -distance;
    return p;
  }
  // True when the ray meets the plane ahead of its origin; enter receives the distance along the
  // ray (negative when the plane is behind), or 0 when the ray is parallel to the plane.
  bool Raycast(const Ray& ray, float& enter) const;

  friend constexpr bool operator==(const Plane&, const Plane&) = default;
};

std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace eng
