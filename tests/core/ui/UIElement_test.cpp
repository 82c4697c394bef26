/*
 * Checks the UI animation components through one life cycle: an element is built inactive,
 * configured, then enabled, which starts its tween unless autoplay is off. Time is then stepped,
 * and the transform, the canvas group, the events or the tween handle show where the animation
 * stands. The later tests cover what disabling does, and how a scale animation shares its object
 * with a YoYoButton.
 */
#include "core/ui/UIElement.h"

#include <gtest/gtest.h>

#include "core/ui/UIFadeAnim.h"
#include "core/ui/UIMoveAnim.h"
#include "core/ui/UIScaleAnim.h"
#include "core/ui/UIScaleVectorAnim.h"
#include "core/ui/UIUpDownAnim.h"
#include "core/ui/YoYoButton.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

class UIElementTest : public test::EngineTest {
 protected:
  // An inactive element object, to be set up before it is enabled.
  GameObject* Element() {
    GameObject* object = GameObject::Create("Element");
    // Enabling is what starts an animation, so the object stays inactive until the test has set
    // the fields; otherwise the tween would start from default values.
    object->SetActive(false);
    object->AddComponent<eng::RectTransform>();
    return object;
  }
};

TEST_F(UIElementTest, AnElementPlaysWhenEnabledUnscaledByDefault) {
  GameObject* object = Element();
  UIMoveAnim* move = object->AddComponent<UIMoveAnim>();
  move->moveFrom = Vector2(0, -100);
  move->moveTo = Vector2(0, 0);
  int starts = 0;
  int completions = 0;
  move->OnStart.AddListener([&] { ++starts; });
  move->OnComplete.AddListener([&] { ++completions; });
  // Scaled time stands still from here, so only a tween running on unscaled time can reach its end
  // below.
  eng::Time::timeScale = 0;
  object->SetActive(true);
  auto* rect = object->GetComponent<eng::RectTransform>();
  // The start position is applied during enabling itself, before any frame has run, so the element
  // is not seen at its final place first.
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -100);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(UIElementTest, AnElementWithoutAutoplayStaysStillWhenEnabled) {
  GameObject* object = Element();
  UIScaleAnim* scale = object->AddComponent<UIScaleAnim>();
  scale->autoplay = false;
  object->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
  object->SetActive(true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 0.5f);
  EXPECT_FALSE(scale->_tween.IsActive());
}

TEST_F(UIElementTest, AFadeCanEndAtTheAlphaTheGroupHad) {
  GameObject* object = Element();
  eng::CanvasGroup* group = object->AddComponent<eng::CanvasGroup>();
  group->SetAlpha(0.6f);
  UIFadeAnim* fade = object->AddComponent<UIFadeAnim>();
  // The alpha of 0.6 is read as the end value when the element is enabled; the group then drops to
  // 0 and fades back up to 0.6.
  fade->useCurrentlySetAsFinal = true;
  object->SetActive(true);
  EXPECT_FLOAT_EQ(group->Alpha(), 0);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.6f);
}

TEST_F(UIElementTest, KillOnDisableStopsTheTweenWhereItIs) {
  GameObject* object = Element();
  UIScaleAnim* scale = object->AddComponent<UIScaleAnim>();
  scale->killOnDisable = true;
  scale->time = 1;
  object->SetActive(true);
  // A quarter of the one-second tween leaves the scale strictly between 0 and 1, so a jump to
  // either end on disable would be noticed.
  StepSeconds(0.25);
  object->SetActive(false);
  const float stopped = object->GetTransform()->LocalScale().x;
  EXPECT_GT(stopped, 0);
  EXPECT_LT(stopped, 1);
  EXPECT_FALSE(scale->_tween.IsActive());
}

TEST_F(UIElementTest, ACheckedYoYoStopsForTheScaleAndPulsesAfterIt) {
  GameObject* object = Element();
  YoYoButton* yoyo = object->AddComponent<YoYoButton>();
  UIScaleVectorAnim* scale = object->AddComponent<UIScaleVectorAnim>();
  // Both components animate the same scale. With this flag the pulse is held back while the scale
  // animation runs and starts once it completes.
  scale->checkYoyo = true;
  int completions = 0;
  scale->OnComplete.AddListener([&] { ++completions; });
  object->SetActive(true);
  EXPECT_FALSE(yoyo->playing);
  StepSeconds(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(yoyo->playing);
}

TEST_F(UIElementTest, AContinuousUpDownKeepsItsMotionWhenEnabledAgain) {
  GameObject* object = Element();
  UIUpDownAnim* upDown = object->AddComponent<UIUpDownAnim>();
  upDown->moveTo = Vector2(0, 10);
  upDown->time = 1;
  object->SetActive(true);
  auto* rect = object->GetComponent<eng::RectTransform>();
  StepSeconds(0.5);
  // The handle is kept for comparison: equality after the off and on again shows that the same
  // tween goes on and no new one was started from the bottom.
  const eng::Tween running = upDown->_tween;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(upDown->_tween, running);
  // Half a second before and half a second after make one full leg of 1 s, so the element is near
  // 10; one more second brings it back near 0.
  StepSeconds(0.5);
  EXPECT_NEAR(rect->AnchoredPosition().y, 10, 0.5f);
  StepSeconds(1);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0, 0.5f);
}

}  // namespace
