/*
 * Checks the pulsing button's start and stop: Play adds at most one tween, and Stop or disabling
 * ends it and puts back the scale the object had when it was enabled.
 */
#include "core/ui/YoYoButton.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"
#include "tween/Tweens.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class YoYoButtonTest : public test::EngineTest {};

TEST_F(YoYoButtonTest, PlayTwiceStartsOnePulseAndStopRestoresTheScaleOfEnable) {
  GameObject* object = GameObject::Create("Button");
  // The component is added while inactive so that playOnEnable is cleared before it is read, and
  // the scale of 2 is in place to be remembered.
  object->SetActive(false);
  object->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
  YoYoButton* yoyo = object->AddComponent<YoYoButton>();
  yoyo->playOnEnable = false;
  object->SetActive(true);
  const int before = eng::Tweens::ActiveCount();
  yoyo->Play();
  yoyo->Play();
  EXPECT_EQ(eng::Tweens::ActiveCount(), before + 1);
  // The pulse must be away from 2 here, or the restore below would prove nothing.
  StepSeconds(0.3);
  EXPECT_NE(object->GetTransform()->LocalScale().x, 2);
  yoyo->Stop();
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 2);
  EXPECT_FALSE(yoyo->playing);
  EXPECT_EQ(eng::Tweens::ActiveCount(), before);
}

TEST_F(YoYoButtonTest, ADisabledButtonStopsAndAnInactiveOneDoesNotStart) {
  GameObject* object = GameObject::Create("Button");
  YoYoButton* yoyo = object->AddComponent<YoYoButton>();
  EXPECT_TRUE(yoyo->playing);
  StepSeconds(0.2);
  object->SetActive(false);
  EXPECT_FALSE(yoyo->playing);
  EXPECT_FLOAT_EQ(object->GetTransform()->LocalScale().x, 1);
  yoyo->Play();
  EXPECT_FALSE(yoyo->playing);
}

}  // namespace
