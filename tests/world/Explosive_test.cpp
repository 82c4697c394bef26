/*
 * Spawns explosives in a test scene, sets them off with a real bullet or a direct Explode call,
 * then steps time and checks what came out. The evidence is read from recorders inherited from the
 * shot fixture: blast points, hit events, reached receivers and the log. Most cases build on the
 * chain reaction, in which the first blast sets off a neighbour that goes off later. The order of
 * stepping therefore matters: checks on the first blast must run before the neighbour's delay
 * ends.
 */
#include "world/Explosive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/The.h"
#include "core/audio/Sounds.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "physics/Rigidbody.h"
#include "player/CameraRig.h"
#include "player/ShotFixture.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class ExplosiveTest : public test::ShotFixture {
 protected:
  Explosive* Barrel(const Vector3& at) {
    const eng::Template* t = eng::Resources::Load<eng::Template>("Prefabs/Props/ExplosiveBarrel");
    EXPECT_NE(t, nullptr);
    GameObject* g = eng::Instantiate(*t, at, eng::Quaternion::identity());
    return g->GetComponent<Explosive>();
  }

  // A shot at the barrel's middle from 3 units away along +z.
  void Shoot(const Explosive* barrel) {
    // For a barrel at (3, 0, 0) the target is (3, 0.5, 0) and the bullet starts at (3, 0.5, -3),
    // so its path along z stays clear of a neighbour placed along x.
    const Vector3 target = barrel->GetTransform()->Position() + Vector3(0, 0.5f, 0);
    Fire("Prefabs/Bullets/AWP", target - Vector3(0, 0, 3), Vector3::forward(), SourceGun());
  }

  // Steps until the first blast.
  void StepUntilBlast() {
    // Stopping at the first blast leaves the neighbour's delay still running; the cap of 30 frames
    // turns a blast that never comes into a failure instead of an endless loop.
    for (int i = 0; i < 30 && blasts.empty(); ++i)
      StepFrames(1);
    // A fatal assertion here leaves only this helper, not the calling test, so callers that index
    // blasts assert its size again.
    ASSERT_FALSE(blasts.empty());
  }
};

TEST_F(ExplosiveTest, AShotBarrelExplodesAtOnceAndSetsOffItsNeighbourOnceAQuarterSecondLater) {
  Explosive* a = Barrel({0, 0, 0});
  Explosive* b = Barrel({3, 0, 0});
  eng::Time::timeScale = 0.2f;  // the chain delay is unscaled
  Shoot(a);
  StepUntilBlast();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0], a->GetTransform()->Position());
  EXPECT_FALSE(a->alive->ActiveSelf());
  EXPECT_TRUE(a->destroyed->ActiveSelf());
  // IsActive drops as soon as an explosive is set off, so it is false for both barrels here; only
  // the swap from alive to destroyed tells which one has exploded.
  EXPECT_FALSE(a->IsActive());
  EXPECT_FALSE(b->IsActive());  // set off, not yet exploded
  EXPECT_TRUE(b->alive->ActiveSelf());
  // The two steps bracket the quarter second: 0.2 s is still short of it, 0.2 + 0.1 = 0.3 s is
  // past it.
  StepSeconds(0.2);
  EXPECT_EQ(blasts.size(), 1u);
  StepSeconds(0.1);
  ASSERT_EQ(blasts.size(), 2u);
  EXPECT_EQ(blasts[1], b->GetTransform()->Position());
  // The second blast happens 3 units from the first barrel, which must not go off again.
  StepSeconds(2);
  EXPECT_EQ(blasts.size(), 2u);
}

TEST_F(ExplosiveTest, ABarrelDestroyedBeforeItsChainCallFiresNeverExplodes) {
  Explosive* a = Barrel({0, 0, 0});
  Explosive* b = Barrel({3, 0, 0});
  Shoot(a);
  StepUntilBlast();
  eng::Destroy(b->GetGameObject());
  // Clearing after the destroy means that the error count below covers just the time in which the
  // pending chain call would have fired.
  log.Clear();
  StepSeconds(1);
  EXPECT_EQ(blasts.size(), 1u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(ExplosiveTest, AReceiverWithManyCollidersIsReachedOncePerBlast) {
  Explosive* a = Barrel({0, 0, 0});
  Barrel({3, 0, 0});
  // The parts sit at x = 1.2 and 1.8, so one blast can find several colliders that all lead to the
  // same receiver.
  test::RecordingHittable* between = Body("Between", {1.5f, 0.5f, 0});
  for (const float dx : {-0.3f, 0.3f}) {
    GameObject* part = GameObject::Create("Part", between->GetTransform());
    part->GetTransform()->SetLocalPosition({dx, 0, 0});
    part->AddComponent<eng::SphereCollider>()->SetRadius(0.2f);
    part->SetLayer(between->GetGameObject()->Layer());
  }
  Shoot(a);
  StepUntilBlast();
  EXPECT_EQ(record.explosions, (std::vector<std::string>{"Between"}));
  StepSeconds(0.5);
  // Each explosive keeps its own list: the second blast reaches it again.
  EXPECT_EQ(record.explosions, (std::vector<std::string>{"Between", "Between"}));
}

TEST_F(ExplosiveTest, AShotAtABarrelAlreadySetOffSoundsItsFuseStopsTheShotAndItExplodesOnce) {
  Explosive* a = Barrel({0, 0, 0});
  Explosive* b = Barrel({3, 0, 0});
  Shoot(a);
  StepUntilBlast();
  // Counted as a difference, since the first shot and the chain may already have played this clip.
  const size_t fuses = Plays("Audio/Clips/BarrelHit");
  hitEvents.clear();
  Shoot(b);
  // Long enough for the bullet to arrive, yet within the neighbour's delay, so the blast count is
  // still 1 below.
  StepFrames(3);
  EXPECT_EQ(Plays("Audio/Clips/BarrelHit"), fuses + 1);
  ASSERT_EQ(hitEvents.size(), 1u);
  EXPECT_FALSE(hitEvents[0].miss);
  EXPECT_EQ(blasts.size(), 1u);
  StepSeconds(1);
  EXPECT_EQ(blasts.size(), 2u);
}

TEST_F(ExplosiveTest, AWreckLetsShotsThroughAndNoLongerExplodes) {
  Explosive* a = Barrel({0, 0, 0});
  // Switching off the alive object alone makes it a wreck without any blast, so IsActive stays
  // true even after the refused Explode call.
  a->alive->SetActive(false);
  EXPECT_FALSE(a->DestroysProjectile());
  a->Explode();
  EXPECT_TRUE(blasts.empty());
  EXPECT_TRUE(a->IsActive());
  // The blast itself is unconditional.
  a->Explode({1, 0, 0});
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0], Vector3(1, 0, 0));
  EXPECT_EQ(a->GetTarget(), a->hitTarget.Get());
}

TEST_F(ExplosiveTest, ABlastWithoutWreckOrEffectStillReachesRaisesAndDipsTheMusic) {
  GameObject* bare = GameObject::Create("Bare");
  auto* explosive = bare->AddComponent<Explosive>();
  Body("Near", {1, 0, 0});
  Body("Far", {5, 0, 0});
  ASSERT_FALSE(The::UISounds->DipSequence().IsActive());
  explosive->Explode();
  EXPECT_EQ(record.explosions, (std::vector<std::string>{"Near"}));
  EXPECT_EQ(blasts.size(), 1u);
  EXPECT_TRUE(The::UISounds->DipSequence().IsActive());
  EXPECT_TRUE(explosive->DestroysProjectile());
  // With no hit target assigned, the explosive's own transform is the target, unlike the barrel,
  // which returns its hitTarget.
  EXPECT_EQ(explosive->GetTarget(), explosive->GetTransform());
  // Once only.
  explosive->Explode();
  EXPECT_EQ(blasts.size(), 1u);
}

TEST_F(ExplosiveTest, TheWrecksPiecesFlyAway) {
  Explosive* a = Barrel({0, 0, 0});
  Shoot(a);
  StepUntilBlast();
  StepFrames(2);
  const std::vector<eng::Rigidbody*> pieces =
      a->destroyed->GetComponentsInChildren<eng::Rigidbody>();
  // The exact count also keeps the loop below from passing on an empty list.
  ASSERT_EQ(pieces.size(), 5u);
  for (const eng::Rigidbody* piece : pieces) {
    const Vector3 away = piece->Position() - a->GetTransform()->Position();
    EXPECT_GT(Vector3::Dot(piece->Velocity(), away), 0) << piece->Name();
  }
}

// Masks are built from the layer names the project has; a name it lacks adds nothing.
TEST_F(ExplosiveTest, UnknownLayerNamesAddNothingToTheMasks) {
  WriteContent("Project", R"({"scenes": ["Scenes/Loading", "Scenes/Gameplay"],
      "layers": {"0": "Default", "9": "Environment", "10": "Enemy", "11": "Player",
                 "16": "Hittable", "17": "Bullet"}})");
  Restart(DataFolder().string() + "-content");
  // The masks are static, so they are reset after the restart and before new components are added;
  // values built from the earlier layer names could otherwise carry over.
  Explosive::Reset();
  Projectile::Reset();
  GameObject::Create("Blast")->AddComponent<Explosive>();
  // The bits sum to 1 + 512 + 1024 + 2048 + 65536 = 69121; layer 17, Bullet, exists in the project
  // but is not part of this mask.
  EXPECT_EQ(Explosive::hittable_layers,
            (1u << 0) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 16));
  GameObject* bullet = GameObject::Create("Bullet");
  bullet->AddComponent<Projectile>();
  EXPECT_EQ(Projectile::capsuleRaycast_layers, (1u << 10) | (1u << 16));
}

// The blast shakes the live look from where the explosive stands (here 30 units from the player:
// half strength), not from the blast point it was given; without a rig, or before the rig has a
// live look, the blast goes off all the same and nothing shakes.
TEST_F(ExplosiveTest, ABlastShakesTheLiveLookFromTheExplosive) {
  Explosive* first = Barrel({0, 0, 0});
  first->Explode();
  EXPECT_EQ(blasts.size(), 1u);

  test::CameraRig rig;
  rig.controller->SetPlayer(rig.player, 1);
  Explosive* second = Barrel({20, 0, 0});
  second->Explode();
  EXPECT_EQ(blasts.size(), 2u);
  // The rig has a player but is not initialized yet, so the blast is counted while the gain stays
  // 0.
  EXPECT_EQ(rig.look->Noise().amplitudeGain, 0);

  rig.Initialize();
  const Vector3 player = rig.player->Position();
  Explosive* third = Barrel(player + Vector3(0, 0, 30));
  // The blast point is the player's own position while the barrel stands 30 units off, so the
  // expected gain of 0.25 shows the halving by the barrel's distance; a distance of 0 would not be
  // halved.
  third->Explode(player);
  EXPECT_NEAR(rig.look->Noise().amplitudeGain, 0.5f * 0.5f, 1e-5f);
  StepSeconds(1.05);
  EXPECT_NEAR(rig.look->Noise().amplitudeGain, 0, 1e-5f);
}

}  // namespace
