/*
 * Checks that a requested quality level is clamped to the list of level names, that each request
 * is recorded, and that a restart brings back the project's own names.
 */
#include "services/QualitySettings.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using eng::QualitySettings;

class QualitySettingsTest : public test::EngineTest {};

TEST_F(QualitySettingsTest, LevelsAreSetWithinTheProjectsRange) {
  EXPECT_EQ(QualitySettings::Count(), 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  QualitySettings::SetQualityLevel(0, true);
  EXPECT_EQ(QualitySettings::CurrentName(), "Low");
  // With two levels the valid indexes are 0 and 1, so 5 becomes 1 and -2 below becomes 0.
  QualitySettings::SetQualityLevel(5, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  QualitySettings::SetQualityLevel(-2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // Clamped requests are recorded too, in the order they were made.
  ASSERT_EQ(QualitySettings::Changes().size(), 3u);
  EXPECT_TRUE(QualitySettings::Changes()[0].applyExpensiveChanges);
  EXPECT_FALSE(QualitySettings::Changes()[1].applyExpensiveChanges);

  QualitySettings::SetNames({"Fast", "Good", "Fantastic"});
  QualitySettings::SetQualityLevel(2);
  // Index 2 no longer exists in a list of one, so the current level has to move to the name that
  // is left.
  QualitySettings::SetNames({"Only"});
  EXPECT_EQ(QualitySettings::CurrentName(), "Only");
  // An empty list still counts as one level.
  QualitySettings::SetNames({});
  EXPECT_EQ(QualitySettings::Count(), 1);

  Restart(FixtureContent());
  EXPECT_EQ(QualitySettings::CurrentName(), "High");
  EXPECT_TRUE(QualitySettings::Changes().empty());
}

}  // namespace
