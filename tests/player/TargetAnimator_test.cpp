/*
 * Steps a mark through its size cycle, 0.3 seconds from size 1 up to 1.1 and 0.3 back, then hides
 * and shows it again.
 */
#include "player/TargetAnimator.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

using TargetAnimatorTest = test::EngineTest;

TEST_F(TargetAnimatorTest, TheTargetMarkBreathesBetweenItsSizeAndATenthMoreUntilHidden) {
  eng::GameObject* mark = eng::GameObject::Create("Mark");
  mark->AddComponent<TargetAnimator>();
  struct Case {
    double at;
    float scale;
  };
  double now = 0;
  for (const Case& c : {Case{0.3, 1.1f}, Case{0.6, 1}, Case{0.9, 1.1f}}) {
    SCOPED_TRACE(c.at);
    StepSeconds(c.at - now);
    now = c.at;
    EXPECT_NEAR(mark->GetTransform()->LocalScale().x, c.scale, 0.01f);
  }
  // Stops between the peak at 0.9 and the low at 1.2, so hiding has a size to reset and showing
  // must restart the cycle.
  StepSeconds(0.1);
  mark->SetActive(false);
  EXPECT_EQ(mark->GetTransform()->LocalScale(), eng::Vector3::one());
  mark->SetActive(true);
  StepSeconds(0.3);
  EXPECT_NEAR(mark->GetTransform()->LocalScale().x, 1.1f, 0.01f);
}

}  // namespace
