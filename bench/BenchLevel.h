#pragma once

// A level of 500 static colliders (400 turned boxes, 100 spheres) on a 200 x 200 ground, built
// twice: as scene colliders for the physics world, and as plain shapes for the loops that stand
// beside it, with their exact ray tests.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "PlainBox.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"

namespace bench {

constexpr int kBoxes = 400;
constexpr int kSpheres = 100;
using Box = PlainBox;

struct Sphere {
  eng::Vector3 center;
  float radius;
};

struct Level {
  std::vector<Box> boxes;
  std::vector<Sphere> spheres;
};

// Scene colliders on the layer "Default" and the same shapes as plain records.
inline Level BuildLevel(std::mt19937& rng) {
  using eng::Quaternion;
  using eng::Vector3;
  std::uniform_real_distribution<float> ground(-100, 100);
  std::uniform_real_distribution<float> size(0.5f, 6);
  std::uniform_real_distribution<float> turn(0, 360);
  Level level;
  for (int i = 0; i < kBoxes; ++i) {
    const Vector3 half{size(rng) * 0.5f, size(rng), size(rng) * 0.5f};
    const Vector3 center{ground(rng), half.y, ground(rng)};
    const Quaternion rotation = Quaternion::Euler(0, turn(rng), 0);
    eng::GameObject* g = eng::GameObject::Create("Box");
    g->GetTransform()->SetPositionAndRotation(center, rotation);
    g->AddComponent<eng::BoxCollider>()->SetSize(half * 2);
    level.boxes.push_back({center, Quaternion::Inverse(rotation), half});
  }
  for (int i = 0; i < kSpheres; ++i) {
    const float radius = size(rng) * 0.5f;
    const Vector3 center{ground(rng), radius + size(rng), ground(rng)};
    eng::GameObject* g = eng::GameObject::Create("Sphere");
    g->GetTransform()->SetPosition(center);
    g->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    level.spheres.push_back({center, radius});
  }
  return level;
}

// Like the physics world, the sphere test lets a ray pass a sphere that holds its origin; it
// answers the distance to the surface along the unit `direction`, or kMiss beyond `length`.
inline float HitSphere(const Sphere& sphere, const eng::Vector3& origin,
                       const eng::Vector3& direction, float length) {
  const eng::Vector3 m = origin - sphere.center;
  const float b = eng::Vector3::Dot(m, direction);
  const float c = m.SqrMagnitude() - sphere.radius * sphere.radius;
  if (c <= 0 || b > 0) return kMiss;
  const float disc = b * b - c;
  if (disc < 0) return kMiss;
  const float t = -b - std::sqrt(disc);
  return t <= length ? t : kMiss;
}

// Every collider the ray meets within `length`, as distances, nearest first, into `hits`.
inline void BruteForceAll(const Level& level, const eng::Vector3& origin,
                          const eng::Vector3& direction, float length, std::vector<float>& hits) {
  hits.clear();
  for (const Box& box : level.boxes) {
    const float d = PlainRayBox(box, origin, direction, length);
    if (d != kMiss) hits.push_back(d);
  }
  for (const Sphere& sphere : level.spheres) {
    const float d = HitSphere(sphere, origin, direction, length);
    if (d != kMiss) hits.push_back(d);
  }
  std::sort(hits.begin(), hits.end());
}

inline float BruteForceNearest(const Level& level, const eng::Vector3& origin,
                               const eng::Vector3& direction, float length) {
  float nearest = kMiss;
  for (const Box& box : level.boxes)
    nearest = std::min(nearest, PlainRayBox(box, origin, direction, length));
  for (const Sphere& sphere : level.spheres)
    nearest = std::min(nearest, HitSphere(sphere, origin, direction, length));
  return nearest;
}

}  // namespace bench
