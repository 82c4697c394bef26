#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "math/Vector3.h"

namespace eng {
class Rigidbody;
class Transform;
}  // namespace eng

// How a falling body is pushed when it goes ragdoll: one entry per body (by its object's name),
// `affectAll` for the rest.
class FallPhysics : public eng::Asset {
  ENG_OBJECT(FallPhysics, eng::Asset)

 public:
  struct BonePhysics {
    std::string boneName;
    eng::Vector3 force{0.0f, -5.0f, 0.0f};
    // Spin about the parent's right direction instead of `torque`.
    bool useBodyDirection = true;
    eng::Vector3 torque;
    float torqueDirectionForce = 45.0f;

    static void Reflect(eng::TypeBuilder<BonePhysics>& t) {
      t.Field("boneName", &BonePhysics::boneName)
          .Field("force", &BonePhysics::force)
          .Field("useBodyDirection", &BonePhysics::useBodyDirection)
          .Field("torque", &BonePhysics::torque)
          .Field("torqueDirectionForce", &BonePhysics::torqueDirectionForce);
    }
  };

  std::vector<BonePhysics> bones;
  BonePhysics affectAll;

  // The body's entry (exact name match), else affectAll: its torque, then its force, as impulses.
  void PlayPhysics(const eng::Transform& parent, eng::Rigidbody& body) const;

  static void Reflect(eng::TypeBuilder<FallPhysics>& t) {
    t.Field("bones", &FallPhysics::bones).Field("affectAll", &FallPhysics::affectAll);
  }
};
