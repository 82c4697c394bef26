/*
 * Checks through a log of letters that resetting runs the added functions in order and keeps them
 * for the next reset.
 */
#include "engine/ResetRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string calls;

void ResetStatic() {
  calls += 'S';
}
void ResetA() {
  calls += 'A';
}
void ResetB() {
  calls += 'B';
}

// Registered the way engine sources do it, before main runs.
const bool kReset = (eng::ResetRegistry::Add(&ResetStatic), true);

TEST(ResetRegistryTest, RunsEachFunctionOnceInRegistrationOrder) {
  eng::ResetRegistry::Add(&ResetA);
  eng::ResetRegistry::Add(&ResetB);
  // Repeated additions are ignored, and ResetStatic keeps the first place it got from kReset,
  // hence "SAB".
  eng::ResetRegistry::Add(&ResetA);
  eng::ResetRegistry::Add(&ResetStatic);

  calls.clear();
  eng::ResetRegistry::ResetAll();
  EXPECT_EQ(calls, "SAB");

  calls.clear();
  eng::ResetRegistry::ResetAll();
  EXPECT_EQ(calls, "SAB");
}

}  // namespace
