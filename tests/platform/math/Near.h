/*
 * Wraps the math types' own Approximately functions as gtest assertion results, so that a failed
 * check shows the values and not just "false". Each overload compares first and hands the outcome
 * to one shared template, which needs a stream operator for the type.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "math/Quaternion.h"
#include "math/Vector2.h"
#include "math/Vector3.h"

namespace eng::test {

// Approximate comparisons that print both values on failure: EXPECT_TRUE(Near(a, b)).
template <class T>
::testing::AssertionResult NearResult(bool ok, const T& actual, const T& expected) {
  if (ok) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << actual << " is not near " << expected;
  return ::testing::AssertionFailure() << text.str();
}

// Inline, so that several test files can include the header without duplicate definitions.
inline ::testing::AssertionResult Near(const Vector2& actual, const Vector2& expected,
                                       float tolerance = 1e-5f) {
  return NearResult(Vector2::Approximately(actual, expected, tolerance), actual, expected);
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-5f) {
  return NearResult(Vector3::Approximately(actual, expected, tolerance), actual, expected);
}

// Same rotation (q and -q agree).
inline ::testing::AssertionResult Near(const Quaternion& actual, const Quaternion& expected,
                                       float toleranceDegrees = 0.01f) {
  // The tolerance is an angle in degrees, not a difference between components as a caller used to
  // the vector overloads might expect.
  return NearResult(Quaternion::Approximately(actual, expected, toleranceDegrees), actual,
                    expected);
}

}  // namespace eng::test
