/*
 * Checks how the tracker crosshair marks enemies and shapes its ring of bars. The fixture installs
 * an objectives tracker, enemies are then created and announced through the game event, and the
 * crosshair is built after them. Tests compare the markers with the enemies in creation order,
 * kill some of them and look at which markers stay active. The swell of a bar is checked apart
 * from the scene, through a static function.
 */
#include "player/crosshairs/Tracker_Crosshair.h"

#include <gtest/gtest.h>

#include <vector>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "player/CrosshairView.h"
#include "world/Enemy.h"
#include "world/ObjectivesTracker.h"

namespace {

using eng::Vector3;

class Tracker_CrosshairTest : public test::CrosshairView {
 protected:
  void SetUp() override {
    CrosshairView::SetUp();
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/AudioManager"));
    MakeMainCamera(0);
    // The tracker has to be in place before the first enemy is announced.
    The::Tracker = eng::GameObject::Create("Gameplay")->AddComponent<ObjectivesTracker>();
  }

  // A level's target, announced as a spot announces it.
  static Enemy* MakeEnemy(const Vector3& at) {
    eng::GameObject* obj = eng::GameObject::Create("Enemy");
    obj->GetTransform()->SetPosition(at);
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Characters/Actors/Bandit"),
                     obj->GetTransform());
    Utilities::SetLayer(obj, "Enemy");
    auto* enemy = obj->AddComponent<Enemy>();
    // Raised last, when the enemy already has its position, body, layer and component.
    GameEvents::onEnemyCreated.Raise(enemy, nullptr);
    return enemy;
  }

  Tracker_Crosshair* Build() {
    set.UpdateCrosshairs(MakeGun(Gun::Type::Sport));
    set.UpdateCrosshair(Cameras::FirstPerson);
    auto* crosshair = dynamic_cast<Tracker_Crosshair*>(set.GetCrosshair(Cameras::FirstPerson));
    // An ASSERT cannot be used in a function that returns a value, so the callers check for null
    // again.
    EXPECT_NE(crosshair, nullptr);
    StepFrames(1);
    return crosshair;
  }

  static int Shown(const Tracker_Crosshair& crosshair) {
    int n = 0;
    // An empty marker reference counts as not shown.
    for (const eng::Ref<eng::RectTransform>& marker : crosshair.Markers())
      n += marker && marker->GetGameObject()->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(Tracker_CrosshairTest, EachEnemyUpToTheMarkersHasAMarkerOfItsOwn) {
  std::vector<Enemy*> enemies;
  for (int k = 0; k < 10; ++k)
    enemies.push_back(MakeEnemy({-12.0f + 3 * k, 0, 25}));
  Tracker_Crosshair* crosshair = Build();
  ASSERT_NE(crosshair, nullptr);
  const int markers = static_cast<int>(crosshair->Markers().size());
  // More enemies than markers are needed, or the limit would not be put to the test.
  ASSERT_LT(markers, 10);
  EXPECT_EQ(Shown(*crosshair), markers);
  StepSeconds(0.5);
  enemies[0]->SetDead(Actor::DeathCause::Body);
  StepFrames(1);
  // The freed marker stays hidden: it does not pass to one of the enemies left without a marker.
  EXPECT_EQ(Shown(*crosshair), markers - 1);
  EXPECT_FALSE(crosshair->Markers()[0]->GetGameObject()->ActiveSelf());
  // The ring holds the bar and its copies.
  EXPECT_EQ(static_cast<int>(crosshair->Waves().size()), crosshair->waveCount + 2);
}

TEST_F(Tracker_CrosshairTest, AMarkerUnderTheCrosshairFadesAndOneAtTheEdgeStays) {
  Enemy* ahead = MakeEnemy({0, 0, 25});
  Enemy* aside = MakeEnemy({20, 0, 20});
  eng::Camera* main = eng::Camera::Main();
  const Vector3 eye(0, 1.5f, 0);
  // Aims the camera straight at the first enemy's target point, which puts its marker under the
  // crosshair. The second enemy is left well to the side.
  main->GetTransform()->SetPositionAndRotation(
      eye, eng::Quaternion::LookRotation(ahead->ReturnTarget() - eye));
  Tracker_Crosshair* crosshair = Build();
  ASSERT_NE(crosshair, nullptr);
  // Gives the fade time to finish, as the alphas are compared with the end values 0 and 1.
  StepSeconds(1);
  const auto alpha = [crosshair](size_t k) {
    return crosshair->Markers()[k]
        ->GetGameObject()
        ->GetComponentInChildren<eng::Image>()
        ->GetColor()
        .a;
  };
  EXPECT_NEAR(alpha(0), 0, 0.01f);
  EXPECT_NEAR(alpha(1), 1, 0.01f);
  aside->SetDead(Actor::DeathCause::Body);
  StepFrames(1);
  EXPECT_FALSE(crosshair->Markers()[1]->GetGameObject()->ActiveSelf());
}

TEST_F(Tracker_CrosshairTest, TheBarFacingAnEnemySwellsMostAndTheRingWraps) {
  struct Case {
    int bar;
    float angle;
    float fraction;
  };
  const int bars = 122;
  // Bar 30 faces 90 degrees and swells fully, the bars five places to either side reach half, and
  // one eleven places away stays flat. Bar 118 with angle 3 and bar 2 with angle 357 lie across
  // the seam, so their distance has to be taken the short way round.
  const Case cases[] = {{30, 90, 1},    {35, 90, 0.5f},  {25, 90, 0.5f},  {41, 90, 0},
                        {118, 3, 0.5f}, {2, 357, 0.49f}, {60, 180, 0.99f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    EXPECT_NEAR(Tracker_Crosshair::WaveFraction(c.bar, bars, c.angle), c.fraction, 0.02f);
  }
}

}  // namespace
