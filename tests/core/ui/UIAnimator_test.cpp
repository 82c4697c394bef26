/*
 * Plays a scale animation through the animator on its parent screen. The animator starts its
 * sequence when the screen is activated, starts the element after the element's own delay, and
 * plays it all again on the next activation.
 */
#include "core/ui/UIAnimator.h"

#include <gtest/gtest.h>

#include "core/ui/UIScaleAnim.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class UIAnimatorTest : public test::EngineTest {};

TEST_F(UIAnimatorTest, ElementsWithoutAutoplayPlayAtTheirDelayInOneSequence) {
  GameObject* root = GameObject::Create("Screen");
  root->SetActive(false);
  UIAnimator* animator = root->AddComponent<UIAnimator>();
  GameObject* child = GameObject::Create("Title", root->GetTransform());
  child->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
  UIScaleAnim* scale = child->AddComponent<UIScaleAnim>();
  // With autoplay off, the element leaves its start to the animator.
  scale->autoplay = false;
  scale->delay = 0.5f;
  scale->end = 2;
  int starts = 0;
  int completions = 0;
  animator->onStart = [&] { ++starts; };
  animator->onComplete = [&] { ++completions; };

  root->SetActive(true);
  // At 0.4 s the 0.5 s delay is still running, so onStart has fired but the scale is untouched.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(child->GetTransform()->LocalScale().x, 0.5f);
  EXPECT_EQ(starts, 1);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(child->GetTransform()->LocalScale().x, 2);
  EXPECT_EQ(completions, 1);
  // The sequence outlives its completion.
  EXPECT_TRUE(animator->GetSequence().IsActive());

  root->SetActive(false);
  child->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
  root->SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(completions, 2);
}

}  // namespace
