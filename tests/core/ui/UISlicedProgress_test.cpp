/*
 * Sets and tweens a progress bar whose width is a share of its parent's width. The fill value is
 * stored as given, and only the width derived from it is clamped, so GetFill and the drawn size
 * can disagree.
 */
#include "core/ui/UISlicedProgress.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/EngineTest.h"
#include "ui/RectTransform.h"

namespace {

using eng::GameObject;
using eng::Vector2;

class UISlicedProgressTest : public test::EngineTest {
 protected:
  UISlicedProgress* Bar(eng::RectTransform*& fill) {
    GameObject* back = GameObject::Create("Back");
    back->AddComponent<eng::RectTransform>()->SetSizeDelta(Vector2(200, 20));
    GameObject* front = GameObject::Create("Fill", back->GetTransform());
    fill = front->AddComponent<eng::RectTransform>();
    return front->AddComponent<UISlicedProgress>();
  }
};

TEST_F(UISlicedProgressTest, TheWidthIsTheClampedShareOfTheParentAndTheFillKeepsItsValue) {
  eng::RectTransform* fill = nullptr;
  UISlicedProgress* bar = Bar(fill);
  struct Case {
    float fill;
    float width;
  };
  // With a parent 200 wide, 0.25 gives 50, 1.4 is drawn as 1 and gives 200, and -1 gives 0.
  for (const Case c : {Case{0.25f, 50}, Case{1.4f, 200}, Case{-1, 0}}) {
    bar->SetFill(c.fill);
    EXPECT_FLOAT_EQ(fill->Size().x, c.width) << c.fill;
    EXPECT_FLOAT_EQ(fill->Size().y, 20) << c.fill;
    EXPECT_FLOAT_EQ(bar->GetFill(), c.fill);
  }
}

TEST_F(UISlicedProgressTest, DOFillStartsFromTheUnclampedFillAndDOKillStopsIt) {
  eng::RectTransform* fill = nullptr;
  UISlicedProgress* bar = Bar(fill);
  bar->SetFill(1.4f);
  bar->DOFill(0.5f, 1);
  StepFrames(1);
  // A tween that began from the clamped value would already be at 1 or below; the width stays full
  // for as long as the fill is above 1.
  EXPECT_LT(bar->GetFill(), 1.4f);
  EXPECT_GT(bar->GetFill(), 1.3f);
  EXPECT_FLOAT_EQ(fill->Size().x, 200);
  StepSeconds(0.5);
  bar->DOKill();
  const float stopped = bar->GetFill();
  StepSeconds(1);
  EXPECT_FLOAT_EQ(bar->GetFill(), stopped);
  // Killing a tween must not block a later one.
  bar->DOFill(0.5f, 1);
  StepSeconds(1.1);
  EXPECT_FLOAT_EQ(bar->GetFill(), 0.5f);
  EXPECT_FLOAT_EQ(fill->Size().x, 100);
}

}  // namespace
