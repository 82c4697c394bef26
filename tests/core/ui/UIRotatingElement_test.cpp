/*
 * Turns a preview by dragging on a separate holder object, which rotates its target. Drag sends a
 * begin event and a number of equal moves but no end event, so the holder stays in its rotating
 * state until a test calls OnEndDrag. The yaw is read back in the range 0 to 360, so -30 appears
 * as 330.
 */
#include "core/ui/UIRotatingElement.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "support/EngineTest.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"

namespace {

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

class UIRotatingElementTest : public test::EngineTest {
 protected:
  UIRotatingElement* Holder(const Vector3& startEuler) {
    GameObject* preview = GameObject::Create("Preview");
    target = preview->AddComponent<eng::RectTransform>();
    preview->GetTransform()->SetLocalEulerAngles(startEuler);
    UIRotatingElement* holder = GameObject::Create("Holder")->AddComponent<UIRotatingElement>();
    holder->target = target;
    holder->allowHorizontal = true;
    holder->limitHorizontal = 30;
    // Target and limit are set before this frame, so the holder's first update already finds them.
    StepFrames(1);
    return holder;
  }

  static void Drag(UIRotatingElement& holder, const Vector2& delta, int steps) {
    eng::PointerEventData pointer;
    holder.OnBeginDrag(pointer);
    pointer.delta = delta;
    for (int i = 0; i < steps; ++i)
      holder.OnDrag(pointer);
  }

  float Yaw() const { return target->GetTransform()->LocalEulerAngles().y; }

  eng::RectTransform* target = nullptr;
};

TEST_F(UIRotatingElementTest, AFarDragStopsAtTheLimitAndReleaseSwingsOnThenReturns) {
  UIRotatingElement* holder = Holder(Vector3::zero());
  int started = 0;
  int ended = 0;
  eng::ScopedConnection a = holder->OnDragStarted.Subscribe([&] { ++started; });
  eng::ScopedConnection b = holder->OnDragEnded.Subscribe([&] { ++ended; });
  // Dragging right lowers the yaw. Ten moves of 50 ask for -500, and the limit of 30 holds it at
  // -30, which reads as 330.
  Drag(*holder, Vector2(50, 0), 10);
  EXPECT_TRUE(holder->rotating);
  EXPECT_NEAR(Yaw(), 330, 1e-3);
  holder->OnEndDrag({});
  EXPECT_FALSE(holder->rotating);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
  StepSeconds(0.35);
  // On release the last move of 50 is carried on past the limit: -30 - 50 is -80, read as 280.
  EXPECT_NEAR(Yaw(), 280, 0.5);
  StepSeconds(0.8);
  // The angle between rotations is compared because a yaw just below zero would read as nearly
  // 360.
  EXPECT_LT(
      eng::Quaternion::Angle(target->GetTransform()->LocalRotation(), eng::Quaternion::identity()),
      0.1f);
}

TEST_F(UIRotatingElementTest, LimitsHoldOnBothSidesOfZero) {
  struct Case {
    float start;
    float dx;
    float yaw;
  };
  // 350 reads as -10: a small drag either way stays within 30 of zero.
  for (const Case c :
       {Case{350, 5, 345}, Case{350, -15, 5}, Case{10, 100, 330}, Case{350, -100, 30}}) {
    UIRotatingElement* holder = Holder(Vector3(0, c.start, 0));
    Drag(*holder, Vector2(c.dx, 0), 1);
    EXPECT_NEAR(Yaw(), c.yaw, 1e-3) << c.start << " " << c.dx;
  }
}

TEST_F(UIRotatingElementTest, AutoRotationTurnsWhileNotDragged) {
  UIRotatingElement* holder = Holder(Vector3::zero());
  holder->autoRotateHorizontal = true;
  holder->autoRotateHorizontalSpeed = 60;
  StepSeconds(0.5);
  EXPECT_NEAR(Yaw(), 30, 1.5);
  // A drag without movement is enough to pause the automatic turn, since no end event follows.
  Drag(*holder, Vector2(0, 0), 1);
  const float held = Yaw();
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(Yaw(), held);
}

}  // namespace
