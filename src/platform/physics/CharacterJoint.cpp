#include "physics/CharacterJoint.h"

#include <algorithm>

#include "math/Mathf.h"

namespace eng {

ENG_REGISTER(CharacterJoint)

void CharacterJoint::AngularLimits(Vector3& lower, Vector3& upper) const {
  // A swing of 90 degrees or more about the frame's y axis locks the other two together.
  const float swing1 = std::clamp(swing1Limit, 0.0f, 89.0f);
  const float swing2 = std::clamp(swing2Limit, 0.0f, 180.0f);
  lower = Vector3(lowTwistLimit, -swing1, -swing2) * Mathf::kDeg2Rad;
  upper = Vector3(highTwistLimit, swing1, swing2) * Mathf::kDeg2Rad;
}

}  // namespace eng
