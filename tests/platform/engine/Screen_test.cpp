/*
 * Checks the default resolution and how the safe area follows the screen.
 */
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class ScreenTest : public test::EngineTest {};

TEST_F(ScreenTest, PortraitByDefaultAndTheSafeAreaStaysOnTheScreen) {
  EXPECT_EQ(eng::Screen::Width(), 1125);
  EXPECT_EQ(eng::Screen::Height(), 2436);
  EXPECT_EQ(eng::Screen::SafeArea(), eng::Rect(0, 0, 1125, 2436));
  // The right edge, -10 + 1200 = 1190, is cut to 1125; vertically 102 + 2202 = 2304 fits within
  // 2436 and stays.
  eng::Screen::SetSafeArea(eng::Rect(-10, 102, 1200, 2202));
  EXPECT_EQ(eng::Screen::SafeArea(), eng::Rect(0, 102, 1125, 2202));
  eng::Screen::SetResolution(0, 100);
  EXPECT_TRUE(log.Contains("refused", eng::LogLevel::Error));
  EXPECT_EQ(eng::Screen::Width(), 1125);
  // A new resolution replaces the custom safe area with the full screen.
  eng::Screen::SetResolution(720, 1280);
  EXPECT_EQ(eng::Screen::SafeArea(), eng::Rect(0, 0, 720, 1280));
}

}  // namespace
