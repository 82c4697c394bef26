/*
 * Tweens the position, opacity and fill of one interface element, first to their ends and then
 * into its destruction. The second half starts new tweens and removes the element under them, so
 * they must let go of its components.
 */
#include "tween/UITweens.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "support/EngineTest.h"
#include "tween/Tweens.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace eng {
namespace {

class UITweensTest : public test::EngineTest {};

TEST_F(UITweensTest, MovesFadesAndFillsTheElementUntilItIsDestroyed) {
  GameObject* go = GameObject::Create("Panel");
  auto* rect = go->AddComponent<RectTransform>();
  auto* group = go->AddComponent<CanvasGroup>();
  auto* image = go->AddComponent<Image>();
  rect->SetAnchoredPosition({10, 20});
  // The offset is added to (10, 20), so the end is (14, 16) and half the way is (12, 18).
  UITweens::AnchorPos(*rect, {4, -4}, 1.0f).SetRelative().SetEase(Ease::Linear);
  UITweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
  // The fill starts at 1, so half the way to 0.25 is 0.625.
  UITweens::Fill(*image, 0.25f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  EXPECT_TRUE(Vector2::Approximately(rect->AnchoredPosition(), {12, 18}, 1e-3f));
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
  EXPECT_NEAR(image->FillAmount(), 0.625f, 1e-3f);
  StepSeconds(0.5);
  EXPECT_TRUE(Vector2::Approximately(rect->AnchoredPosition(), {14, 16}, 1e-4f));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);

  UITweens::Fade(*group, 1.0f, 1.0f);
  UITweens::Fill(*image, 1.0f, 1.0f);
  // One frame lets both tweens start and write to the element before it is destroyed.
  StepFrames(1);
  Destroy(go);
  StepSeconds(1.0);  // a step that reached a destroyed element would show under the sanitizer
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace eng
