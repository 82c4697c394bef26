#pragma once

#include "physics/Joint.h"

namespace eng {

// A hinge (knees, elbows, doors): the bodies turn against each other about `axis` only, between
// `min` and `max` degrees when `useLimits` is set, freely otherwise.
class HingeJoint : public Joint {
  ENG_OBJECT(HingeJoint, Joint)

 public:
  bool useLimits = false;
  float min = 0.0f;
  float max = 0.0f;

  void AngularLimits(Vector3& lower, Vector3& upper) const override;

  static void Reflect(TypeBuilder<HingeJoint>& t) {
    t.Field("useLimits", &HingeJoint::useLimits)
        .Field("min", &HingeJoint::min)
        .Field("max", &HingeJoint::max);
  }
};

}  // namespace eng
