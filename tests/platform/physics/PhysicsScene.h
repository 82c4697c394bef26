/*
 * Each builder rests on the one before: a spawned object gets a box or ball collider, and passing
 * that collider on adds a rigidbody to the same object, so calls nest. A collider left without
 * that last step stays static, like the floor. The vector comparison returns a gtest result, so a
 * failed check prints both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Vector3.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

// Builders for the small scenes of the physics tests.
namespace test {

inline eng::GameObject* Spawn(const std::string& name, const eng::Vector3& position, int layer = 0,
                              eng::Transform* parent = nullptr) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->SetLayer(layer);
  // The position is in world space, even under a parent.
  g->GetTransform()->SetPosition(position);
  return g;
}

inline eng::BoxCollider* Box(const std::string& name, const eng::Vector3& position,
                             const eng::Vector3& size = eng::Vector3::one(), int layer = 0) {
  auto* box = Spawn(name, position, layer)->AddComponent<eng::BoxCollider>();
  box->SetSize(size);
  return box;
}

inline eng::SphereCollider* Ball(const std::string& name, const eng::Vector3& position,
                                 float radius = 0.5f, int layer = 0) {
  auto* ball = Spawn(name, position, layer)->AddComponent<eng::SphereCollider>();
  ball->SetRadius(radius);
  return ball;
}

// A dynamic body on the collider's object.
template <class C>
eng::Rigidbody* Body(C* collider, float mass = 1) {
  // The object's type depends on C, so without "template" the "<" would parse as less-than.
  auto* body = collider->GetGameObject()->template AddComponent<eng::Rigidbody>();
  body->SetMass(mass);
  return body;
}

// A wide static floor whose top is at y = 0.
inline eng::BoxCollider* Ground(int layer = 0) {
  // Sizes are full edge lengths: centre -0.5 plus half of 1 gives the top at 0.
  return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, layer);
}

inline ::testing::AssertionResult Near(const eng::Vector3& actual, const eng::Vector3& expected,
                                       float tolerance = 1e-3f) {
  // Compared per axis, not by distance; a NaN fails every comparison and so is never near.
  if (std::abs(actual.x - expected.x) <= tolerance &&
      std::abs(actual.y - expected.y) <= tolerance && std::abs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace test
