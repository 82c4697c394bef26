#pragma once

#include <gtest/gtest.h>

#include "math/Vector3.h"

namespace test {

// Each axis within `tolerance`, each named in the failure.
inline void ExpectNear(const eng::Vector3& a, const eng::Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace test
