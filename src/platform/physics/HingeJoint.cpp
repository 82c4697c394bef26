#include "physics/HingeJoint.h"

#include "math/Mathf.h"

namespace eng {

ENG_REGISTER(HingeJoint)

void HingeJoint::AngularLimits(Vector3& lower, Vector3& upper) const {
  // The world leaves an axis free when its lower limit lies above its upper one.
  const float low = useLimits ? min * Mathf::kDeg2Rad : 1.0f;
  const float high = useLimits ? max * Mathf::kDeg2Rad : -1.0f;
  lower = Vector3(low, 0.0f, 0.0f);
  upper = Vector3(high, 0.0f, 0.0f);
}

}  // namespace eng
