/*
 * Checks how a projectile decides what it meets along its flight: the order of hits within a
 * physics step, what stops it, what it passes, and which marks, sounds and events follow. Tests
 * lay out colliders at chosen distances, fire a shot through the fixture and step until it is
 * gone. They then compare the recorded hits with the hit events, whose miss flag is false for a
 * hittable and true for scenery. Several tests place targets by step travel, so their distances
 * depend on the bullet's speed and the fixed time step.
 */
#include "player/Projectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "anim/SpriteRenderer.h"
#include "anim/TrailRenderer.h"
#include "engine/Engine.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "player/ShotFixture.h"
#include "world/Humanoid.h"

namespace {

using eng::GameObject;
using eng::Vector3;

class ProjectileTest : public test::ShotFixture {
 protected:
  // Steps until the shot is gone (or `seconds` pass).
  void FlyOut(Projectile* shot, double seconds = 1) {
    // The shot may be destroyed during any frame, so the loop watches a handle that turns false
    // instead of the raw pointer.
    eng::Ref<Projectile> handle(shot);
    // The limit is a frame count at 60 a second. In tests that set 30 frames a second, the default
    // 60 frames last two seconds.
    for (int i = 0; i < seconds * 60 && handle; ++i)
      StepFrames(1);
  }

  std::vector<bool> Misses() const {
    std::vector<bool> misses;
    for (const HitEvent& e : hitEvents)
      misses.push_back(e.miss);
    return misses;
  }

  // Active bullet holes of `gun`'s ring.
  static int ActiveHoles() {
    int n = 0;
    // Counts the active holes in the whole scene, whichever gun made them, so a test with several
    // lanes has to compare the count before and after its shot.
    for (GameObject* g : GameObject::AllObjects(false))
      n += g->Name().rfind("Bullet_Hole", 0) == 0 ? 1 : 0;
    return n;
  }
};

// One AWP shot (400 units a second: 8 units a step, cast over 8.8) from z = 0 along +z through a
// scene; hits and events in order.
TEST_F(ProjectileTest, AShotDecidesWhatItMeetsNearestFirst) {
  // One row of the table: a builder that fills a lane, and the results expected from one shot
  // along it. `misses` has one entry for each hit event, so its length also fixes how many events
  // there are.
  struct Scene {
    const char* name;
    std::function<void(ProjectileTest&, float)> build;  // gets the lane's x
    std::vector<std::string> hits;
    std::vector<bool> misses;
    int holes;
    size_t flybys;
    size_t vehicleSounds;
  };
  const Scene scenes[] = {
      {"a wall",
       [](ProjectileTest& t, float x) {
         // The near face is at 19.75, inside the third step's cast from 16 to 24.8.
         t.Wall({x, 1, 20}, {4, 4, 0.5f});
       },
       {},
       {true},
       1,
       0,
       0},
      {"a body inside a trigger, as a person in its movement capsule",
       [](ProjectileTest& t, float x) {
         // The trigger spans z 2 to 4 and the body 2.6 to 3.4, so the shot enters the trigger
         // first. It has to pass without an event or a hole and still hit the body inside.
         t.Wall({x, 1, 3}, {2, 3, 2})->GetComponent<eng::BoxCollider>()->SetIsTrigger(true);
         t.Body("A", {x, 1, 3});
       },
       {"A"},
       {false},
       0,
       0,
       0},
      {"two bodies in one step, the farther listed first",
       [](ProjectileTest& t, float x) {
         // B is created first but its near side is at 6.1 against A's 4.6. Both lie within the
         // first cast of 8.8, so the hits must be sorted by distance and not by creation.
         t.Body("B", {x, 1, 6.5f});
         t.Body("A", {x, 1, 5});
       },
       {"A", "B"},
       {false, false},
       0,
       0,
       0},
      {"a body, then a wall in the same step",
       [](ProjectileTest& t, float x) {
         // A body doesn't stop the shot within its step: the wall's face at 6.9 is still inside
         // the 8.8 cast, so it is reached too and takes the hole.
         t.Body("A", {x, 1, 3});
         t.Wall({x, 1, 7}, {4, 4, 0.2f});
       },
       {"A"},
       {false, true},
       1,
       0,
       0},
      {"a body ends the shot after its step",
       [](ProjectileTest& t, float x) {
         // B starts at 13.6, beyond the first cast, and would be met in the second step. Hitting A
         // ends the shot before that.
         t.Body("A", {x, 1, 3});
         t.Body("B", {x, 1, 14});
       },
       {"A"},
       {false},
       0,
       0,
       0},
      {"a hittable that stops shots",
       [](ProjectileTest& t, float x) {
         // B starts at 3.6, inside the same cast, so it is spared only because A answers that it
         // destroys the projectile.
         t.Body("A", {x, 1, 3})->destroys = true;
         t.Body("B", {x, 1, 4});
       },
       {"A"},
       {false},
       0,
       0,
       0},
      {"the player's sound zone, then a wall",
       [](ProjectileTest& t, float x) {
         // The zone spans z 9 to 15. Crossing it plays the flyby once but raises no hit event,
         // which is why the single miss belongs to the wall.
         t.Catcher({x, 1, 12}, 3);
         t.Wall({x, 1, 30}, {4, 4, 0.5f});
       },
       {},
       {true},
       1,
       1,
       0},
      {"the sound zone after a body in the same step plays nothing",
       [](ProjectileTest& t, float x) {
         // The zone spans z 4 to 6 in the same cast as A. Having already hit someone, the shot
         // plays no flyby.
         t.Body("A", {x, 1, 2});
         t.Catcher({x, 1, 5}, 1);
       },
       {"A"},
       {false},
       0,
       0,
       0},
      {"a vehicle panel that lets shots on, then a wall",
       [](ProjectileTest& t, float x) {
         // Unlike a body, a panel that doesn't destroy the shot lets it live past the step: the
         // panel is met in the second step, the wall at 29.75 in the fourth.
         t.CarPanel("Door", {x, 1, 10}, {2, 2, 0.1f});
         t.Wall({x, 1, 30}, {4, 4, 0.5f});
       },
       {"Door"},
       {false, true},
       1,
       0,
       1},
      {"a vehicle panel that stops shots takes a hole",
       [](ProjectileTest& t, float x) {
         // The hole doesn't depend on a miss: the event still says that a hittable was hit, yet
         // the panel is marked.
         t.CarPanel("Door", {x, 1, 10}, {2, 2, 0.1f})->destroys = true;
       },
       {"Door"},
       {false},
       1,
       0,
       1},
      {"a wall thinner than a step's travel",
       [](ProjectileTest& t, float x) {
         // The shot stands at z 8 and then at 16, so a test of its positions alone would never
         // touch this wall. The cast between them does.
         t.Wall({x, 1, 12.3f}, {4, 4, 0.01f});
       },
       {},
       {true},
       1,
       0,
       0},
  };
  float x = 0;
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    // Earlier scenes stay in place, so each gets its own lane, 20 apart, with nothing wide enough
    // to reach into the next.
    x += 20;
    scene.build(*this, x);
    // Assigned in place, so the pointers to `record` held by the hittables stay valid.
    record = {};
    hitEvents.clear();
    // Holes and sound entries pile up over the scenes, so each scene is judged by the difference
    // from these counts.
    const int holesBefore = ActiveHoles();
    const size_t flybysBefore = Plays("Audio/Clips/ProjectileFlyby");
    const size_t vehicleBefore = Plays("Audio/Clips/ProjectileCarHit");
    Projectile* shot = Fire("Prefabs/Bullets/AWP", {x, 1, 0}, Vector3::forward(), SourceGun());
    FlyOut(shot);
    EXPECT_EQ(record.hits, scene.hits);
    EXPECT_EQ(Misses(), scene.misses);
    EXPECT_EQ(ActiveHoles() - holesBefore, scene.holes);
    EXPECT_EQ(Plays("Audio/Clips/ProjectileFlyby") - flybysBefore, scene.flybys);
    EXPECT_EQ(Plays("Audio/Clips/ProjectileCarHit") - vehicleBefore, scene.vehicleSounds);
    for (const ProjectileHitData& data : record.hitData) {
      // Fire sets this damage on each shot.
      EXPECT_EQ(data.damage, 55);
      EXPECT_EQ(data.source, nullptr);
      EXPECT_NEAR(data.direction.z, 1, 1e-5f);
    }
  }
}

// The fastest shot of the arsenal at 30 frames a second (one or two physics steps a frame)
// against a two-centimetre wall placed at every phase of a step's travel.
TEST_F(ProjectileTest, NoShotPassesAThinWallAtThirtyFramesASecond) {
  eng::Engine::SetFramesPerSecond(30);
  std::string fastest;
  float top = 0;
  for (const eng::AssetRef<GunData>& ref : resources->guns) {
    const std::string path = ref->gun->Path();
    Gun* gun = SourceGun(ref->type);
    // The speed is read from a bullet the gun itself makes, placed 50 below the origin, away from
    // the lanes.
    const Projectile* bullet = gun->GetBulletPrefab() == nullptr
                                   ? nullptr
                                   : gun->GetPlayerBullet({0, -50, 0})->GetComponent<Projectile>();
    ASSERT_NE(bullet, nullptr) << path;
    if (bullet->speed > top) {
      top = bullet->speed;
      fastest = gun->GetBulletPrefab()->Path();
    }
  }
  // If another gun becomes the fastest, this fails and points out that the case has changed,
  // though the lanes below still adapt to the new speed.
  EXPECT_EQ(fastest, "Prefabs/Bullets/Railgun");
  const float stepTravel = top * eng::Time::FixedDeltaTime();
  int lane = 0;
  // Fifteen phases from 0 to 0.98, so the wall falls near the start, the middle and the end of a
  // step.
  for (float phase = 0; phase < 1; phase += 0.07f) {
    const float x = 10.0f * static_cast<float>(++lane);
    // Three whole steps out, then a part of one. With 12 units a step, phase 0 gives z 36 and
    // phase 0.07 gives 36.84.
    const float z = 3 * stepTravel + phase * stepTravel;
    Wall({x, 1, z}, {2, 2, 0.02f});
    hitEvents.clear();
    Projectile* shot = Fire(fastest, {x, 1, 0}, Vector3::forward(), SourceGun());
    FlyOut(shot);
    // Exactly one event means that the shot neither slipped through nor struck twice. The
    // assertion also guards the index below.
    ASSERT_EQ(hitEvents.size(), 1u) << "wall at " << z;
    EXPECT_TRUE(hitEvents[0].miss);
    // Half of the 0.02 thickness puts the near face 0.01 before the centre.
    EXPECT_NEAR(hitEvents[0].point.z, z - 0.01f, 1e-3f) << "wall at " << z;
  }
}

TEST_F(ProjectileTest, EveryGunsShotStopsAtAThinWall) {
  eng::Engine::SetFramesPerSecond(30);
  float x = 0;
  for (const eng::AssetRef<GunData>& ref : resources->guns) {
    SCOPED_TRACE(ref->weaponName);
    x += 10;
    // The wall reaches from y -2 to 4, which leaves room for shots that sink on the way. Its near
    // face is at z 17.29.
    Wall({x, 1, 17.3f}, {4, 6, 0.02f});
    hitEvents.clear();
    Gun* gun = SourceGun(ref->type);
    Projectile* shot = Fire(gun->GetBulletPrefab()->Path(), {x, 1, 0}, Vector3::forward(), gun);
    // 120 frames, or four seconds at this frame rate, to give slow shots time to arrive.
    FlyOut(shot, 2);
    ASSERT_FALSE(hitEvents.empty());
    EXPECT_TRUE(hitEvents.front().miss);
    EXPECT_NEAR(hitEvents.front().point.z, 17.29f, 0.05f);
  }
}

TEST_F(ProjectileTest, AHitOnSomethingRemovedEarlierInTheStepIsPassedBy) {
  // A, B, the wall and C all lie within the first cast of 8.8, so they may already be in its
  // results when A's callback changes the scene. Each has to be checked again when its turn comes.
  test::RecordingHittable* a = Body("A", {0, 1, 2});
  test::RecordingHittable* b = Body("B", {0, 1, 3});
  GameObject* wall = Wall({0, 1, 4}, {4, 4, 0.2f});
  test::RecordingHittable* c = Body("C", {0, 1, 6});
  // A's hit destroys B and switches the wall off, within the same step.
  a->onHit = [&] {
    eng::Destroy(b->GetGameObject());
    wall->SetActive(false);
  };
  (void)c;
  FlyOut(Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun()));
  // C counts only if neither the destroyed B nor the inactive wall stopped the shot.
  EXPECT_EQ(record.hits, (std::vector<std::string>{"A", "C"}));
}

TEST_F(ProjectileTest, AMissShotPassesPeopleButNotVehiclesOrScenery) {
  Body("A", {0, 1, 3});
  CarPanel("Door", {0, 1, 5}, {2, 2, 0.1f});
  Wall({0, 1, 7}, {4, 4, 0.2f});
  // The last argument is `canHit`. When false, people are passed over, while the door still counts
  // as a hit and the wall as a miss.
  FlyOut(Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun(), false));
  EXPECT_EQ(record.hits, (std::vector<std::string>{"Door"}));
  EXPECT_EQ(Misses(), (std::vector<bool>{false, true}));
}

TEST_F(ProjectileTest, OneHittableOfManyCollidersIsHitOnce) {
  test::RecordingHittable* body = Body("Ragdoll", {0, 1, 3});
  // The bones end up at z 4 and 5, in the same cast as the body at 3. Each has its own rigidbody,
  // so what ties the three colliders together is the hittable above them.
  for (const float z : {1.0f, 2.0f}) {
    GameObject* bone = GameObject::Create("Bone", body->GetTransform());
    bone->GetTransform()->SetLocalPosition({0, 0, z});
    auto* rb = bone->AddComponent<eng::Rigidbody>();
    rb->SetIsKinematic(true);
    bone->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
    bone->SetLayer(body->GetGameObject()->Layer());
  }
  FlyOut(Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun()));
  EXPECT_EQ(record.hits, (std::vector<std::string>{"Ragdoll"}));
}

TEST_F(ProjectileTest, TheShooterIsNeverHitByItsOwnShot) {
  // The sphere spans z 0.1 to 0.9, straight in front of the muzzle, so the shot would hit it if it
  // weren't excluded.
  test::RecordingHittable* shooter = Body("Shooter", {0, 1, 0.5f});
  Body("A", {0, 1, 3});
  Projectile* shot = Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun());
  // Has to happen before the first step, because the shooter is already inside the first cast.
  shot->AddToHittables(shooter);
  FlyOut(shot);
  EXPECT_EQ(record.hits, (std::vector<std::string>{"A"}));
}

// The shipped shots fly on their casts alone, without a collider of their own.
TEST_F(ProjectileTest, AShotWithoutItsOwnColliderStillHits) {
  Body("A", {0, 1, 3});
  Wall({0, 1, 5}, {4, 4, 0.2f});
  // Cleared so that the count at the end shows that flying without a collider logs no error.
  log.Clear();
  Projectile* shot = Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun());
  EXPECT_EQ(shot->GetComponentInChildren<eng::Collider>(true), nullptr);
  FlyOut(shot);
  EXPECT_EQ(record.hits, (std::vector<std::string>{"A"}));
  EXPECT_EQ(Misses(), (std::vector<bool>{false, true}));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(ProjectileTest, AShotWithItsOwnColliderStopsContactsWithWhatItHitsBeforeHittingIt) {
  WriteContent("Prefabs/Bullets/Solid", R"({"template": "Prefabs/Bullets/AWP",
      "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.03}]})");
  test::RecordingHittable* a = Body("A", {0, 1, 3});
  Projectile* shot = Fire("Prefabs/Bullets/Solid", {0, 1, 0}, Vector3::forward(), SourceGun());
  auto* own = shot->GetComponentInChildren<eng::Collider>(true);
  ASSERT_NE(own, nullptr);
  auto* hit = a->GetComponent<eng::Collider>();
  bool ignored = false;
  // Asked inside the callback, which proves the order: the pair must already be ignored when OnHit
  // runs. After the flight the shot's collider no longer exists to ask about.
  a->onHit = [&] { ignored = eng::Physics::GetIgnoreCollision(*own, *hit); };
  FlyOut(shot);
  EXPECT_EQ(record.hits, (std::vector<std::string>{"A"}));
  EXPECT_TRUE(ignored);
}

TEST_F(ProjectileTest, AShotThatMeetsNothingEnds200UnitsOutWithoutAnEffect) {
  Projectile* shot = Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun());
  eng::Ref<Projectile> handle(shot);
  StepSeconds(0.45);  // 180 units
  ASSERT_TRUE(handle);
  // Brings the flight to 0.55 seconds, or 220 units at 400 a second, past the 200 limit.
  StepSeconds(0.1);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(hitEvents.empty());
  EXPECT_TRUE(Named("BulletImpact").empty());
}

TEST_F(ProjectileTest, ADroppingShotBendsDownAfterItsStartButNeverFallsFasterThanItFlies) {
  // The low speed makes the phases easy to time: at 5 units a second the drop starts after 0.4
  // seconds, at 2 units.
  WriteContent("Prefabs/Bullets/Lob", R"({"template": "Prefabs/Bullets/Crossbow", "overrides": [
      {"path": "", "component": "Projectile",
       "fields": {"speed": 5, "dropStart": 2, "dropSpeed": 2}}]})");
  Projectile* shot = Fire("Prefabs/Bullets/Lob", {0, 100, 0}, Vector3::forward(), SourceGun());
  StepSeconds(0.3);  // 1.5 units: not dropping yet
  EXPECT_NEAR(shot->GetVelocity().y, 0, 1e-5f);
  StepSeconds(0.5);
  const Vector3 velocity = shot->GetVelocity();
  // The fall is limited to the shot's speed of 5 on its own axis. The forward part stays 5 as
  // well, so the whole velocity is about 7.07, pointing 45 degrees down.
  EXPECT_FLOAT_EQ(velocity.y, -5);
  EXPECT_NEAR(velocity.z, 5, 1e-4f);
  // Turned along its path.
  EXPECT_NEAR(Vector3::Dot(shot->GetTransform()->Forward(), velocity.Normalized()), 1, 1e-4f);
}

TEST_F(ProjectileTest, BulletHolesSitOnSceneryFadeAndAreReused) {
  Gun* gun = SourceGun();
  Wall({0, 1, 10}, {4, 4, 1});
  FlyOut(Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), gun));
  std::vector<GameObject*> holes = Named("Bullet_Hole #0");
  ASSERT_EQ(holes.size(), 1u);
  GameObject* hole = holes.front();
  EXPECT_TRUE(hole->ActiveSelf());
  // The wall's face is at 9.5 and the hole sits 0.01 in front of it, turned back towards the
  // shooter.
  EXPECT_NEAR(hole->GetTransform()->Position().z, 9.49f, 1e-4f);
  EXPECT_NEAR(hole->GetTransform()->Forward().z, -1, 1e-5f);
  auto* sprite = hole->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 1);
  // The two waits bracket the fade: partly gone after 2.5 seconds, fully transparent by 3.5.
  StepSeconds(2.5);
  EXPECT_LT(sprite->GetColor().a, 1);
  EXPECT_GT(sprite->GetColor().a, 0);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0);
  // The eleventh hole is the first again, white and fading anew.
  for (int i = 0; i < Gun::kBulletHoles - 1; ++i)
    gun->GetBulletHole();
  // FlyOut returns as soon as the shot is gone, so the colour is read before the new fade has
  // begun.
  FlyOut(Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), gun));
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 1);
}

TEST_F(ProjectileTest, NoBulletHoleWhereItDoesNotApply) {
  // `build` fills the lane and `withGun` says whether the shot has a gun, which supplies the
  // holes.
  struct Case {
    const char* name;
    std::function<void(ProjectileTest&, float)> build;
    bool withGun;
  };
  const Case cases[] = {
      {"a layer that takes no holes",
       [](ProjectileTest& t, float x) {
         t.Wall({x, 1, 10}, {4, 4, 1}, "Hittable");
       },
       true},
      {"a person's body",
       [](ProjectileTest& t, float x) {
         GameObject* person = GameObject::Create("Person");
         person->AddComponent<Humanoid>();
         // The part stays on "Default", a layer that does take holes, so the refusal has to come
         // from the Humanoid above it.
         GameObject* part = t.Wall({x, 1, 10}, {4, 4, 1});
         part->GetTransform()->SetParent(person->GetTransform());
         part->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
       },
       true},
      {"an explosive's body",
       [](ProjectileTest& t, float x) {
         // Also on "Default", so here the Explosive component is what keeps the hole away.
         GameObject* barrel = t.Wall({x, 1, 10}, {4, 4, 1});
         barrel->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
         barrel->AddComponent<Explosive>();
       },
       true},
      {"a shot of no gun",
       [](ProjectileTest& t, float x) {
         // The same kind of wall takes a hole elsewhere; the difference is the null gun, without
         // which there is no ring to draw from.
         t.Wall({x, 1, 10}, {4, 4, 1});
       },
       false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 20;
    c.build(*this, x);
    const int before = ActiveHoles();
    FlyOut(Fire("Prefabs/Bullets/AWP", {x, 1, 0}, Vector3::forward(),
                c.withGun ? SourceGun() : nullptr));
    EXPECT_EQ(ActiveHoles(), before);
  }
}

TEST_F(ProjectileTest, TheRemoteSwitchTurnsBulletHolesOff) {
  UseRemote({{"gameplay_bullet_holes_enabled", 0}});
  Wall({0, 1, 10}, {4, 4, 1});
  FlyOut(Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward(), SourceGun()));
  // The hit is still reported, so the switch affects the mark and not the collision.
  EXPECT_EQ(hitEvents.size(), 1u);
  EXPECT_EQ(ActiveHoles(), 0);
}

TEST_F(ProjectileTest, TheTrailShowsOnceTheShotHasLeftTheMuzzle) {
  // Fired straight up, where nothing can end the shot before its trail is checked.
  Projectile* shot = Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::up(), SourceGun());
  auto* trail = shot->GetComponent<eng::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->Enabled());
  eng::Time::timeScale = 0.1f;  // the delay is unscaled
  StepSeconds(0.12);
  EXPECT_TRUE(trail->Enabled());
}

// The thin probe of a capsule shot looks five steps ahead for people, vehicles and hittable
// props; scenery is met only within the step.
TEST_F(ProjectileTest, ACapsuleShotProbesAheadForPeopleButNotForScenery) {
  // Plasma at 300: 6 units a step.
  Body("Far", {0, 1, 20});
  // Body and wall are about equally far away. Five steps of 6 units reach 30, so the probe finds
  // the body at once, while the wall's face at 19.9 has to wait for the fourth step.
  Wall({5, 1, 20}, {4, 4, 0.2f});
  eng::Ref<Projectile> toBody(Fire("Prefabs/Bullets/SciFiAssault", {0, 1, 0}, Vector3::forward()));
  eng::Ref<Projectile> toWall(Fire("Prefabs/Bullets/SciFiAssault", {5, 1, 0}, Vector3::forward()));
  StepFrames(2);  // the first physics step
  EXPECT_EQ(record.hits, (std::vector<std::string>{"Far"}));
  EXPECT_FALSE(toBody);
  ASSERT_TRUE(toWall);
  FlyOut(toWall.Get());
  EXPECT_EQ(Misses(), (std::vector<bool>{false, true}));
}

TEST_F(ProjectileTest, TheMasksAreTheNamedLayers) {
  // A shot is created first so that the static masks are read after a projectile has come up.
  Fire("Prefabs/Bullets/AWP", {0, 1, 0}, Vector3::forward());
  using eng::ProjectSettings;
  EXPECT_EQ(Projectile::hittable_layers,
            ProjectSettings::GetMask({"Enemy", "Default", "Car", "Ground", "Player", "Environment",
                                      "Hittable", "Obstacle", "SFXCatcher", "Pedestrian"}));
  EXPECT_EQ(Projectile::capsuleRaycast_layers, (1u << 10) | (1u << 21) | (1u << 16) | (1u << 14));
  // "Player" is among `hittable_layers` above but must be absent from this mask.
  EXPECT_EQ(Projectile::capsuleCast_layers & (1u << 11), 0u);  // no "Player"
}

}  // namespace
