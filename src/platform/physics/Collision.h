#pragma once

#include <vector>

#include "math/Vector3.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from one of them.
struct ContactPoint {
  Vector3 point;
  // Points from the other collider towards this one.
  Vector3 normal;
  // Distance between the surfaces at the point; negative while they overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a collision listener learns of a contact with another collider, after a physics step. The
// pointers stay valid for the whole call (destruction waits for the end of the frame).
struct Collision {
  // The other collider, its body (null when static), and the object that moves it: the body's
  // when there is one, else the collider's own.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  // Empty for an exit.
  std::vector<ContactPoint> contacts;
  // The total impulse the contact gave this side during the step (zero for an exit).
  Vector3 impulse;
  // The other body's velocity minus this one's, as they were before the step.
  Vector3 relativeVelocity;
};

}  // namespace eng
