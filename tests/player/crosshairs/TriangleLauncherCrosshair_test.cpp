/*
 * Checks the lock-on of the triangle launcher's crosshair and the handover of its locks to the
 * rocket. With a finger down, progress builds on the target at the view centre until it locks, and
 * each lock is also added to the launcher's destinations. Taking a bullet moves those destinations
 * into the splitting projectile. The fixture keeps both the launcher and the crosshair, so the
 * tests can compare the two lists as time is stepped.
 */
#include "player/crosshairs/TriangleLauncherCrosshair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "input/Touch.h"
#include "physics/SphereCollider.h"
#include "player/CrosshairView.h"
#include "player/GunTriangleLauncher.h"
#include "player/LockableStandIn.h"
#include "player/SplittingProjectile.h"

namespace {

using eng::Vector3;

// Where the targets wait while they are not on the view centre.
constexpr Vector3 kAside(30, 0, 10);

class TriangleLauncherCrosshairTest : public test::CrosshairView {
 protected:
  void SetUp() override {
    CrosshairView::SetUp();
    eng::Instantiate(*eng::Resources::Load<eng::Template>("Prefabs/AudioManager"));
    MakeMainCamera(0);
    launcher = dynamic_cast<GunTriangleLauncher*>(MakeGun(Gun::Type::TriangleLauncher));
    ASSERT_NE(launcher, nullptr);
    set.UpdateCrosshairs(launcher);
    set.UpdateCrosshair(Cameras::FirstPerson);
    crosshair = dynamic_cast<TriangleLauncherCrosshair*>(set.GetCrosshair(Cameras::FirstPerson));
    ASSERT_NE(crosshair, nullptr);
    StepFrames(1);
  }

  static test::LockableStandIn* Target(const Vector3& at = kAside) {
    test::LockableStandIn* target = test::LockableStandIn::At(at);
    target->GetGameObject()->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    Utilities::SetLayer(target->GetGameObject(), "Enemy");
    return target;
  }
  // Only `target` on the view centre.
  static void OnCentre(test::LockableStandIn* target,
                       const std::vector<test::LockableStandIn*>& all) {
    // A null target matches none of them, so all are sent aside and the centre is left empty.
    for (test::LockableStandIn* t : all)
      t->GetTransform()->SetPosition(t == target ? Vector3(0, 0, 10) : kAside);
  }
  static void Finger(bool down) {
    if (down) {
      eng::Touch::SetFinger(0, {400, 900});
    } else {
      eng::Touch::LiftFinger(0);
    }
  }

  GunTriangleLauncher* launcher = nullptr;
  TriangleLauncherCrosshair* crosshair = nullptr;
};

TEST_F(TriangleLauncherCrosshairTest, ThreeTargetsLockInTurnAndTheRocketTakesThem) {
  const std::vector<test::LockableStandIn*> targets = {Target(), Target(), Target(), Target()};
  // The finger stays down through the whole loop, as lifting it would drop the progress.
  Finger(true);
  for (size_t k = 0; k < targets.size(); ++k) {
    SCOPED_TRACE(k);
    OnCentre(targets[k], targets);
    // A full lock takes about a second, so this completes one with some margin but is too short
    // for a second.
    StepSeconds(1.2);
    // Three locks are the limit: the first pass expects 1 and the fourth min(4, 3) = 3, with the
    // third target still the last in the list.
    const size_t locked = std::min<size_t>(k + 1, 3);
    ASSERT_EQ(crosshair->Lockables().size(), locked);
    EXPECT_EQ(crosshair->Lockables().back().Get(), targets[locked - 1]);
    ASSERT_EQ(launcher->destinations.size(), locked);
    EXPECT_EQ(crosshair->lockSprites[locked - 1]->GetGameObject()->ActiveSelf(), true);
    // Slots beyond the locks never show more than the lock under way.
    for (size_t s = locked; s < crosshair->horizontalFills.size(); ++s)
      EXPECT_LE(crosshair->horizontalFills[s]->FillAmount(), crosshair->Progress() + 1e-4f);
  }
  // The fourth target gets no lock, so it adds no sound.
  EXPECT_EQ(Plays("Audio/Clips/TriangleLock"), 3u);
  eng::GameObject* bullet = launcher->GetPlayerBullet({0, 0, 0});
  ASSERT_NE(bullet, nullptr);
  const auto* rocket = bullet->GetComponent<SplittingProjectile>();
  ASSERT_NE(rocket, nullptr);
  ASSERT_EQ(rocket->enemies.size(), 3u);
  for (size_t k = 0; k < 3; ++k)
    EXPECT_EQ(rocket->enemies[k].Get(), targets[k]);
  // The rocket has taken the destinations, so the next one does not inherit them.
  EXPECT_TRUE(launcher->destinations.empty());

  // Shown again (a camera switch away and back), it starts over.
  crosshair->GetGameObject()->SetActive(false);
  crosshair->GetGameObject()->SetActive(true);
  EXPECT_TRUE(crosshair->Lockables().empty());
  EXPECT_FALSE(crosshair->lockSprites[0]->GetGameObject()->ActiveSelf());
}

TEST_F(TriangleLauncherCrosshairTest, ProgressDropsWithTheFingerAndDecaysOffTheCandidate) {
  test::LockableStandIn* a = Target();
  const std::vector<test::LockableStandIn*> all = {a};
  Finger(true);
  OnCentre(a, all);
  StepSeconds(0.5);
  EXPECT_NEAR(crosshair->Progress(), 0.5f, 0.03f);
  Finger(false);
  // A single frame is enough: lifting the finger clears the progress and the candidate at once
  // instead of letting them decay.
  StepFrames(1);
  EXPECT_EQ(crosshair->Progress(), 0);
  EXPECT_EQ(crosshair->Candidate(), nullptr);

  Finger(true);
  // Progress starts from zero again here, so it stands near 0.6 when the target leaves the centre.
  StepSeconds(0.6);
  OnCentre(nullptr, all);
  StepSeconds(0.4);
  // Half speed: 0.4 s off the candidate takes 0.2 s of progress back.
  EXPECT_NEAR(crosshair->Progress(), 0.4f, 0.04f);
  // The candidate is kept while its progress decays, although it is no longer on the centre.
  EXPECT_EQ(crosshair->Candidate(), a);
  EXPECT_TRUE(crosshair->Lockables().empty());
}

TEST_F(TriangleLauncherCrosshairTest, ALockOnAnotherGunHandsNothingOver) {
  Gun* rifle = MakeGun(Gun::Type::AWP);
  // Replaces the launcher from the setup, which still exists and would show a lock handed to it by
  // mistake.
  crosshair->SetGun(rifle);
  test::LockableStandIn* a = Target();
  Finger(true);
  OnCentre(a, {a});
  StepSeconds(1.2);
  // The lock itself completes as usual, which proves that the empty destinations below are not due
  // to a missing lock.
  EXPECT_EQ(crosshair->Lockables().size(), 1u);
  EXPECT_TRUE(launcher->destinations.empty());
}

}  // namespace
