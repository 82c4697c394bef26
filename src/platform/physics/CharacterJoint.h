#pragma once

#include "physics/Joint.h"

namespace eng {

// A ball joint for the limbs of a ragdoll: it twists about `axis` between the two twist limits
// and swings about `swingAxis` up to swing1Limit and about the third axis up to swing2Limit, each
// way. Angles in degrees; a swing about `swingAxis` is kept below 90.
class CharacterJoint : public Joint {
  ENG_OBJECT(CharacterJoint, Joint)

 public:
  Vector3 swingAxis = Vector3::up();
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 70.0f;
  float swing1Limit = 40.0f;
  float swing2Limit = 40.0f;

  void AngularLimits(Vector3& lower, Vector3& upper) const override;
  Vector3 SecondaryAxis() const override { return swingAxis; }

  static void Reflect(TypeBuilder<CharacterJoint>& t) {
    t.Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit);
  }
};

}  // namespace eng
