/*
 * Checks that axis values come from one installed hook, asked by axis name, and that an axis reads
 * 0 before a hook is set and after it is removed.
 */
#include "camera/InputAxis.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace {

class InputAxisTest : public test::EngineTest {};

TEST_F(InputAxisTest, TheHookAnswersEveryAxisByName) {
  EXPECT_EQ(eng::InputAxis::Get("CameraX"), 0);
  eng::InputAxis::SetHook([](std::string_view name) { return name == "CameraX" ? 1.5f : -2.0f; });
  EXPECT_EQ(eng::InputAxis::Get("CameraX"), 1.5f);
  EXPECT_EQ(eng::InputAxis::Get("CameraY"), -2.0f);
  eng::InputAxis::SetHook(nullptr);
  EXPECT_FALSE(eng::InputAxis::HasHook());
  EXPECT_EQ(eng::InputAxis::Get("CameraY"), 0);
}

}  // namespace
