#include "camera/VirtualCamera.h"

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

class VirtualCameraTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    eng::GameObject* g = eng::GameObject::Create("Main");
    g->SetTag("MainCamera");
    main = g->AddComponent<eng::Camera>();
  }
  static eng::VirtualCamera* Make(const char* name, int priority, Vector3 position) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->GetTransform()->SetPosition(position);
    auto* v = g->AddComponent<eng::VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
  Vector3 MainPosition() const { return main->GetTransform()->Position(); }
  eng::Camera* main = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityDrivesTheMainCamera) {
  eng::VirtualCamera* third = Make("Third", 11, {0, 2, -3});
  eng::VirtualCamera* first = Make("First", 10, {0, 1, 0});
  first->SetFieldOfView(20);
  third->SetFieldOfView(60);
  StepFrames(1);
  EXPECT_EQ(MainPosition(), Vector3(0, 2, -3));
  EXPECT_TRUE(third->IsLive());

  first->SetPriority(11);  // a tie goes to the one enabled later
  StepFrames(1);
  EXPECT_EQ(MainPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(main->FieldOfView(), 20);

  first->SetEnabled(false);
  StepFrames(1);
  EXPECT_EQ(eng::VirtualCamera::Live(), third);
  EXPECT_EQ(MainPosition(), Vector3(0, 2, -3));
  EXPECT_EQ(main->FieldOfView(), 60);
}

TEST_F(VirtualCameraTest, FollowAndLookAtPlaceTheCamera) {
  eng::GameObject* holder = eng::GameObject::Create("Holder");
  holder->GetTransform()->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 90, 0));
  eng::GameObject* target = eng::GameObject::Create("Target");
  target->GetTransform()->SetPosition({1, 1, 11});
  eng::VirtualCamera* v = Make("Cam", 10, {});

  v->SetFollow(holder->GetTransform());  // sits on the holder and turns with it
  StepFrames(1);
  EXPECT_EQ(MainPosition(), Vector3(1, 1, 1));
  EXPECT_TRUE(
      Quaternion::Approximately(main->GetTransform()->Rotation(), Quaternion::Euler(0, 90, 0)));
  EXPECT_EQ(v->GetTransform()->Position(), Vector3(1, 1, 1));  // the pose is written back

  v->SetLookAt(target->GetTransform());
  v->PlaceAt({1, 1, 21});  // beyond the target: the offset from the holder
  holder->GetTransform()->Translate({0, 2, 0}, eng::Space::World);
  StepFrames(1);
  EXPECT_EQ(MainPosition(), Vector3(1, 3, 21));
  const Vector3 toTarget = (Vector3(1, 1, 11) - Vector3(1, 3, 21)).Normalized();
  EXPECT_TRUE(Vector3::Approximately(main->GetTransform()->Forward(), toTarget, 1e-5f));
}

TEST_F(VirtualCameraTest, NoiseShakesTheRotationOnly) {
  eng::VirtualCamera* v = Make("Cam", 10, {3, 4, 5});
  StepFrames(30);
  EXPECT_TRUE(Quaternion::Approximately(main->GetTransform()->Rotation(), Quaternion::identity()));

  v->Noise().amplitudeGain = 2;
  v->Noise().amplitude = {1.5f, 1.5f, 0};
  float largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    EXPECT_EQ(MainPosition(), Vector3(3, 4, 5));
    largest = std::max(largest,
                       Quaternion::Angle(main->GetTransform()->Rotation(), Quaternion::identity()));
  }
  EXPECT_GT(largest, 0.1f);
  EXPECT_LE(largest, 2 * 1.5f * 1.5f);  // within the amplitude on two axes
  EXPECT_TRUE(Quaternion::Approximately(v->GetTransform()->Rotation(), Quaternion::identity()));

  // The same clock gives the same shake; the frequency gain runs the clock faster.
  eng::VirtualCamera* twin = Make("Twin", 0, {});
  twin->Noise() = v->Noise();
  twin->Noise().frequencyGain = 2;
  eng::VirtualCamera* copy = Make("Copy", 0, {});
  copy->Noise() = v->Noise();
  twin->AdvanceNoise(0.5f);
  copy->AdvanceNoise(1);
  EXPECT_TRUE(Quaternion::Approximately(twin->NoiseRotation(), copy->NoiseRotation()));
  v->Noise().amplitudeGain = 0;
  EXPECT_EQ(v->NoiseRotation(), Quaternion::identity());
}

// A camera with a blend in is reached over its time in real seconds, whatever the time scale;
// the first live camera and a cut arrive at once, and a switch in the middle of a blend starts
// from where the main camera is.
TEST_F(VirtualCameraTest, BlendsInOverRealTime) {
  eng::VirtualCamera* scope = Make("Scope", 11, {0, 0, 0});
  scope->SetFieldOfView(60);
  eng::VirtualCamera* bullet = Make("Bullet", 10, {12, 0, 0});
  bullet->SetFieldOfView(30);
  bullet->GetTransform()->SetEulerAngles({0, 90, 0});
  bullet->SetBlendIn({eng::BlendStyle::Linear, 1.0f});
  StepFrames(1);
  EXPECT_EQ(MainPosition(), Vector3(0, 0, 0));
  EXPECT_FALSE(eng::VirtualCamera::IsBlending());

  eng::Time::timeScale = 0;
  bullet->SetPriority(12);
  StepSeconds(0.5);
  EXPECT_TRUE(eng::VirtualCamera::IsBlending());
  EXPECT_NEAR(MainPosition().x, 6, 0.25f);
  EXPECT_NEAR(main->FieldOfView(), 45, 1);
  StepSeconds(0.5);
  EXPECT_FALSE(eng::VirtualCamera::IsBlending());
  EXPECT_EQ(MainPosition(), Vector3(12, 0, 0));
  EXPECT_EQ(main->FieldOfView(), 30);
  EXPECT_TRUE(Quaternion::Approximately(main->GetTransform()->Rotation(),
                                        bullet->GetTransform()->Rotation()));

  // Back to the scope, which cuts; then the bullet again, interrupted halfway by the scope.
  bullet->SetPriority(10);
  StepFrames(1);
  EXPECT_EQ(MainPosition(), Vector3(0, 0, 0));
  scope->SetBlendIn({eng::BlendStyle::EaseInOut, 2.0f});
  bullet->SetPriority(12);
  StepSeconds(0.5);
  const float halfway = MainPosition().x;
  bullet->SetPriority(10);
  StepFrames(1);
  EXPECT_TRUE(eng::VirtualCamera::IsBlending());
  EXPECT_NEAR(MainPosition().x, halfway, 0.1f);
  StepSeconds(2);
  EXPECT_EQ(MainPosition(), Vector3(0, 0, 0));
}

}  // namespace
