/*
 * Steps the railgun crosshair through simulated time against sphere targets placed before the main
 * camera. The fixture gives the crosshair set a railgun, switches it to first person and keeps the
 * crosshair that results. The tests then place, move or kill targets and step long enough for the
 * snap to settle. What they read back is the current target, the state of the sound waves, the
 * firing point's distance from a world point on screen, and how often the clips played.
 */
#include "player/crosshairs/Railgun_Crosshair.h"

#include <gtest/gtest.h>

#include "camera/Camera.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "physics/SphereCollider.h"
#include "player/CrosshairView.h"
#include "player/LockableStandIn.h"

namespace {

using eng::Vector3;

class Railgun_CrosshairTest : public test::CrosshairView {
 protected:
  void SetUp() override {
    CrosshairView::SetUp();
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/AudioManager"));
    MakeMainCamera(0);
    set.UpdateCrosshairs(MakeGun(Gun::Type::Railgun));
    set.UpdateCrosshair(Cameras::FirstPerson);
    // The cast gives null for any other kind of crosshair, so the assertion below ends the setup
    // before a test can use it.
    crosshair = dynamic_cast<Railgun_Crosshair*>(set.GetCrosshair(Cameras::FirstPerson));
    ASSERT_NE(crosshair, nullptr);
    StepFrames(1);
  }

  // A target the snap ray can meet: a sphere on "Enemy".
  static test::LockableStandIn* Target(const Vector3& at) {
    test::LockableStandIn* target = test::LockableStandIn::At(at);
    target->GetGameObject()->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    Utilities::SetLayer(target->GetGameObject(), "Enemy");
    return target;
  }

  // Pixels between the firing point and where the main camera shows `point`.
  float ScreenMiss(const Vector3& point) const {
    // Just x and y enter the distance, so how deep the point lies in the view does not count.
    const Vector3 seen = eng::Camera::Main()->WorldToScreenPoint(point);
    const eng::Vector2 fire = crosshair->GetScreenPos();
    return (fire - eng::Vector2(seen.x, seen.y)).Magnitude();
  }

  Railgun_Crosshair* crosshair = nullptr;
};

TEST_F(Railgun_CrosshairTest, TheSnapTakesTheNearestTargetOnTheViewAndCarriesTheFiringPointToIt) {
  // Both targets lie on the view axis, so distance has to decide. The farther one is made first,
  // and taking the earliest would fail.
  test::LockableStandIn* far = Target({0, 0, 20});
  test::LockableStandIn* near = Target({0, 0, 10});
  StepSeconds(1);
  EXPECT_EQ(crosshair->Target(), near);
  EXPECT_TRUE(crosshair->soundWaves->Playing());
  EXPECT_NE(crosshair->Target(), far);
  EXPECT_LT(ScreenMiss(near->ReturnTarget()), 2);
}

TEST_F(Railgun_CrosshairTest, TheSnapHoldsWithinItsRadiusAndLetsGoBeyondIt) {
  struct Case {
    const char* name;
    // Where the snapped target moves, off the view centre.
    Vector3 to;
    bool held;
  };
  // 10 units out, 0.5 to the side is about 105 canvas units from the centre, 2 about 420.
  const Case cases[] = {{"within the radius", {0.5f, 0, 10}, true},
                        {"beyond the radius", {2, 0, 10}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::LockableStandIn* target = Target({0, 0, 10});
    StepSeconds(0.5);
    ASSERT_EQ(crosshair->Target(), target);
    target->GetTransform()->SetPosition(c.to);
    // Long enough for the firing point to settle, either on the moved target or back at the
    // centre.
    StepSeconds(1.5);
    EXPECT_EQ(crosshair->Target() == target, c.held);
    EXPECT_EQ(crosshair->soundWaves->Playing(), c.held);
    if (c.held) {
      EXPECT_LT(ScreenMiss(target->ReturnTarget()), 2);
    } else {
      // Back at rest in the middle of the view.
      EXPECT_LT(ScreenMiss(Vector3(0, 0, 10)), 2);
    }
    // A dead target is let go.
    target->alive = false;
    StepFrames(2);
    EXPECT_EQ(crosshair->Target(), nullptr);
    // The old target has to be gone and the crosshair at rest before the next case puts its own at
    // the same spot.
    eng::Destroy(target->GetGameObject());
    StepSeconds(1);
  }
}

TEST_F(Railgun_CrosshairTest, TheWavesSoundOnlyWhenTheyStartAndStop) {
  test::LockableStandIn* target = Target({0, 0, 10});
  StepSeconds(1);
  EXPECT_EQ(Plays("Audio/Clips/RailGunSnap"), 1u);
  // The waves already play, so resuming them must not sound the clip a second time.
  crosshair->soundWaves->Resume();
  EXPECT_EQ(Plays("Audio/Clips/RailGunSnap"), 1u);
  target->alive = false;
  StepFrames(2);
  EXPECT_EQ(Plays("Audio/Clips/RailGunUnsnap"), 1u);
  // The dead target has already stopped the waves, so this cancel must stay silent.
  crosshair->soundWaves->Cancel();
  EXPECT_EQ(Plays("Audio/Clips/RailGunUnsnap"), 1u);
}

}  // namespace
