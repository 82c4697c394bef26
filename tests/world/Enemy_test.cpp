/*
 * Has enemies shoot at balls that count their hits, and checks how they aim, sit, die and show
 * damage. A shot takes one path: AimAt gives the enemy its target and bends the body, Shoot picks
 * an offset and makes a Projectile from the gun, and stepped time carries it to EnemyShotTarget,
 * whose OnHit counts it. AimAt has to come before Shoot, since nothing is fired without a target.
 * An enemy's first random shot is a harmless miss, so tests that count random hits fire it
 * beforehand. Many tests run several cases in one scene and clear up after each, as leftover
 * bullets or bodies would disturb the next.
 */
#include "world/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "core/The.h"
#include "core/Var.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "math/Quaternion.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "player/IHittable.h"
#include "player/Projectile.h"
#include "player/hud/UIFloatingTextWorld.h"
#include "player/hud/UIWorldFloatingTexts.h"
#include "ui/RichText.h"
#include "world/Character.h"
#include "world/EnemyScene.h"
#include "world/Explosive.h"
#include "world/Vehicle.h"

namespace {

// What the enemies shoot at: a ball on "Player" that counts the shots that hurt it and ends them.
class EnemyShotTarget : public eng::Behaviour, public IHittable {
  ENG_OBJECT(EnemyShotTarget, eng::Behaviour)

 public:
  int hits = 0;
  int damage = 0;

  void OnHit(const ProjectileHitData& data) override {
    ++hits;
    damage += data.damage;
  }
  // Ending the bullet at its first contact keeps one shot from being counted twice.
  bool DestroysProjectile() override { return true; }
  eng::Transform* GetTarget() override { return GetTransform(); }
  bool IgnoreMultiHitCheck() override { return false; }
};

class EnemyTest : public test::EnemyScene {
 protected:
  void SetUp() override {
    ActorScene::SetUp();
    Var::LoadGame();
  }

  // A ball of `radius` whose centre is where an enemy aims when given the returned transform
  // (shots aim 0.1 above what they are given).
  EnemyShotTarget* Target(const eng::Vector3& aim, float radius, eng::Transform** aimAt) {
    eng::GameObject* ball = eng::GameObject::Create("Target");
    // The ball sits 0.1 above the aim point to meet the lifted shot: an aim height of 1.2 puts its
    // centre at 1.3.
    ball->GetTransform()->SetPosition(aim + eng::Vector3{0, 0.1f, 0});
    auto* body = ball->AddComponent<eng::Rigidbody>();
    // Kinematic and without gravity, the ball neither falls nor is pushed away by the hundreds of
    // bullets that strike it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    ball->AddComponent<eng::SphereCollider>()->SetRadius(radius);
    Utilities::SetLayer(ball, "Player");
    // The aim point is an object of its own, because giving the enemy the ball itself would send
    // shots 0.1 above its centre.
    eng::GameObject* point = eng::GameObject::Create("Aim");
    point->GetTransform()->SetPosition(aim);
    *aimAt = point->GetTransform();
    return ball->AddComponent<EnemyShotTarget>();
  }

  // The bullets still in flight. A destroyed object can be found until its frame ends, so those
  // waiting to go are left out.
  static std::vector<Projectile*> Bullets() {
    std::vector<Projectile*> live;
    for (Projectile* p : eng::GameObject::FindObjectsOfType<Projectile>())
      if (!p->IsDestroyPending() && !p->GetGameObject()->IsDestroyPending()) live.push_back(p);
    return live;
  }

  // How far the line of a bullet passes from a point.
  static float PassDistance(const Projectile& bullet, const eng::Vector3& point) {
    const eng::Vector3 from = bullet.GetTransform()->Position();
    const eng::Vector3 dir = bullet.GetVelocity().Normalized();
    // Taking away the part of the way that runs along the flight leaves the part across it. For a
    // bullet at the origin flying along +z and a point at (1, 0, 10), 10 is taken off along z and
    // the distance is 1.
    const eng::Vector3 to = point - from;
    return (to - dir * eng::Vector3::Dot(to, dir)).Magnitude();
  }
};

// Shots of one enemy at a ball the size of a head at some distance, with the accuracy range of
// the remote configuration (none: the built-in 0.2 to 0.5). The offset is drawn per axis within
// +-r at the target, so the share that hits is pi R^2 / (4 a b) for a ball of radius R <= a over r
// in [a, b], whatever the distance.
struct AccuracyCase {
  std::string name;
  float distance;
  // Left empty, the built-in range applies.
  std::optional<eng::Json> remote;
  // The enemy stands with its back to the target.
  bool turnedAway;
  float expected;
};

class EnemyAccuracyTest : public EnemyTest, public ::testing::WithParamInterface<AccuracyCase> {};

// Equal to the low end of the built-in range, the largest radius for which the formula above
// holds: a larger ball would reach past the square the closest offsets are drawn in.
constexpr float kBall = 0.2f;
constexpr int kShots = 500;

TEST_P(EnemyAccuracyTest, LaterRandomShotsHitAtTheRateOfTheirRange) {
  const AccuracyCase& c = GetParam();
  // Set before the enemy is made, so that the range is in place whenever the enemy reads it.
  if (c.remote) UseRemote(*c.remote);
  Enemy* enemy = MakeArmedEnemy({0, 0, 0});
  if (c.turnedAway) enemy->GetTransform()->SetRotation(eng::Quaternion::Euler(0, 180, 0));
  eng::Transform* aim = nullptr;
  EnemyShotTarget* target = Target({0, 1.2f, c.distance}, kBall, &aim);
  enemy->AimAt(aim);
  // The first shot misses on purpose and would spoil the share, so it is fired and flown out
  // before the counting begins.
  enemy->Shoot();
  StepSeconds(1.5f);
  ASSERT_EQ(target->hits, 0) << "the first shot misses";
  for (int i = 0; i < kShots; ++i) {
    enemy->Shoot();
    // The shots go out in five batches of 100, each within a single frame, so this also relies on
    // Shoot having no rate limit of its own.
    if (i % 100 == 99) StepFrames(1);
  }
  StepSeconds(1.5f);
  EXPECT_EQ(enemy->ShotsFired(), kShots + 1);
  const float rate = static_cast<float>(target->hits) / kShots;
  // Three and a half standard deviations of a share over 500 shots: about 0.073 around 0.314, and
  // 0.027 around 0.031. For an expected share of 1 it is 0, so that case needs every shot to hit.
  const float spread = 3.5f * std::sqrt(c.expected * (1 - c.expected) / kShots);
  EXPECT_NEAR(rate, c.expected, spread) << target->hits << " of " << kShots;
}

// pi 0.2^2 / (4 x 0.2 x 0.5) and pi 0.2^2 / (4 x 1 x 1).
constexpr float kBuiltInShare = 0.31416f;
constexpr float kWideShare = 0.031416f;

// With both ends 0 there is no offset at all, and a range given high to low has the same share as
// the right way round. The names become parts of test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Ranges, EnemyAccuracyTest,
    ::testing::Values(
        AccuracyCase{"BuiltInAt5", 5, std::nullopt, false, kBuiltInShare},
        AccuracyCase{"BuiltInAt25", 25, std::nullopt, false, kBuiltInShare},
        AccuracyCase{"BuiltInAt60", 60, std::nullopt, false, kBuiltInShare},
        AccuracyCase{"BuiltInWithItsBackToTheTarget", 25, std::nullopt, true, kBuiltInShare},
        AccuracyCase{"RemoteZeroAlwaysHits", 25,
                     eng::Json{{"enemy_accuracy_rng_min", 0}, {"enemy_accuracy_rng_max", 0}}, false,
                     1},
        AccuracyCase{"RemoteHighToLowDrawsBetweenItsEnds", 25,
                     eng::Json{{"enemy_accuracy_rng_min", 0.5}, {"enemy_accuracy_rng_max", 0.2}},
                     false, kBuiltInShare},
        AccuracyCase{"RemoteWideRarelyHits", 25,
                     eng::Json{{"enemy_accuracy_rng_min", 1}, {"enemy_accuracy_rng_max", 1}}, false,
                     kWideShare}),
    [](const ::testing::TestParamInfo<AccuracyCase>& info) { return info.param.name; });

TEST_F(EnemyTest, TheFirstRandomShotFliesOneUnitToASideAndCannotHurt) {
  std::set<int> sides;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    Enemy* enemy = MakeArmedEnemy({i * 3.0f, 0, 0});
    eng::Transform* aim = nullptr;
    // A ball wide enough to hold the miss: only the bullet's harmlessness spares it.
    EnemyShotTarget* target = Target({i * 3.0f, 1.2f, 10}, 1.5f, &aim);
    enemy->AimAt(aim);
    enemy->Shoot();
    std::vector<Projectile*> shots = Bullets();
    ASSERT_EQ(shots.size(), 1u);
    const eng::Vector3 lifted = aim->Position() + eng::Vector3{0, 0.1f, 0};
    // The bullet's line is measured against the points one unit to either side of the lifted aim;
    // the one it runs through tells the side.
    const float right = PassDistance(*shots[0], lifted + eng::Vector3{1, 0, 0});
    const float left = PassDistance(*shots[0], lifted - eng::Vector3{1, 0, 0});
    EXPECT_LT(std::min(right, left), 1e-3f);
    sides.insert(right < left ? 1 : -1);
    // Time for the harmless bullet to pass through and disappear, as the next count must find the
    // second bullet alone.
    StepSeconds(1.5f);
    EXPECT_EQ(target->hits, 0);

    // The second is a shot that can hurt, within the range of the target.
    enemy->Shoot();
    shots = Bullets();
    ASSERT_EQ(shots.size(), 1u);
    // Up to 0.5 on each of three axes is at most 0.87 from the centre, well inside the ball of
    // radius 1.5, so this shot is bound to hit.
    EXPECT_LT(PassDistance(*shots[0], lifted), 0.5f * std::sqrt(3.0f));
    StepSeconds(0.5f);
    EXPECT_EQ(target->hits, 1);
    EXPECT_GT(target->damage, 0);
    eng::Destroy(enemy->GetGameObject());
    eng::Destroy(target->GetGameObject());
    eng::Destroy(aim->GetGameObject());
    StepFrames(1);
  }
  EXPECT_EQ(sides, (std::set<int>{-1, 1})) << "both sides come up";
}

TEST_F(EnemyTest, AShotBlockedCloseToTheMuzzleIsNotFiredButCounts) {
  struct Case {
    std::string name;
    std::string layer;
    // From the muzzle towards the target.
    float distance;
    bool fired;
  };
  // The cases place the reach of the check between 1.8 and 2.5 from the muzzle. Within it walls,
  // cars, obstacles and ground block the shot, while people do not.
  const std::vector<Case> cases = {
      {"a wall a unit away", "Default", 1.0f, false},
      {"a car door", "Car", 0.5f, false},
      {"an obstacle just inside the reach", "Obstacle", 1.8f, false},
      {"the ground", "Ground", 1.0f, false},
      {"a wall past the reach", "Default", 2.5f, true},
      {"another person", "Enemy", 1.0f, true},
      {"the player's own body", "Player", 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy* enemy = MakeArmedEnemy({0, 0, 0});
    eng::Transform* aim = nullptr;
    EnemyShotTarget* target = Target({0, 1.2f, 20}, kBall, &aim);
    enemy->AimAt(aim);
    // Read after AimAt, because bending the body can move the gun.
    const eng::Vector3 muzzle = enemy->GetGun()->GetShootPoint();
    const eng::Vector3 along = (aim->Position() + eng::Vector3{0, 0.1f, 0} - muzzle).Normalized();
    // The wall is 0.1 thick, so its centre goes half of that beyond the wanted distance: a near
    // face at 1.0 means a centre at 1.05.
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    // Thin, square to the shot, its near face at the distance.
    wall->GetTransform()->SetPosition(muzzle + along * (c.distance + 0.05f));
    wall->GetTransform()->SetRotation(eng::Quaternion::LookRotation(along));
    wall->AddComponent<eng::BoxCollider>()->SetSize({3, 3, 0.1f});
    Utilities::SetLayer(wall, c.layer);
    StepFrames(1);
    // Naming the outcome and a zero offset takes chance out of it: even as the first shot, this
    // one flies straight at the target.
    enemy->Shoot(Hit::Hit, eng::Vector3::zero());
    // The count rises whether or not a bullet leaves the gun.
    EXPECT_EQ(enemy->ShotsFired(), 1);
    EXPECT_EQ(Bullets().size(), c.fired ? 1u : 0u);
    eng::Destroy(enemy->GetGameObject());
    eng::Destroy(target->GetGameObject());
    eng::Destroy(aim->GetGameObject());
    eng::Destroy(wall);
    StepSeconds(1.5f);
  }
}

TEST_F(EnemyTest, NothingIsFiredWithoutAGunOrSomethingAimedAt) {
  Enemy* unarmed = MakeActor<Enemy>({0, 0, 0});
  eng::Transform* aim = nullptr;
  Target({0, 1.2f, 10}, kBall, &aim);
  unarmed->AimAt(aim);
  unarmed->Shoot();
  Enemy* idle = MakeArmedEnemy({3, 0, 0});
  idle->Shoot();
  // Unlike a blocked shot, one with no gun or no target is not even counted.
  EXPECT_EQ(unarmed->ShotsFired(), 0);
  EXPECT_EQ(idle->ShotsFired(), 0);
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(EnemyTest, StandingAimBendsTheBodyUpAndDownWithinItsReach) {
  struct Case {
    std::string name;
    // From the shoot point, 0.3 above the feet.
    eng::Vector3 offset;
    float targetY;
  };
  // The bend is the angle divided by 45 degrees and held within -1 and 1: 22.5 degrees gives 0.5,
  // while 30 down over 5 ahead is about 80 degrees and stays at -1.
  const std::vector<Case> cases = {
      {"level ahead", {0, 0, 10}, 0},
      {"22.5 degrees up", {0, 10 * std::tan(22.5f * eng::Mathf::kDeg2Rad), 10}, 0.5f},
      {"45 degrees up", {0, 10, 10}, 1},
      {"straight up is beyond the reach", {0, 10, 0}, 1},
      {"45 degrees down", {0, -10, 10}, -1},
      {"far below is beyond the reach", {0, -30, 5}, -1},
  };
  Enemy* enemy = MakeArmedEnemy({0, 0, 0});
  eng::GameObject* point = eng::GameObject::Create("Aim");
  eng::Animator* animator = enemy->GetCharacter()->animator.Get();
  ASSERT_NE(animator, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    point->GetTransform()->SetPosition(eng::Vector3{0, 0.3f, 0} + c.offset);
    enemy->AimAt(point->GetTransform());
    // Standing, a target beyond the reach of the bend still counts as visible; a seated enemy is
    // stricter.
    EXPECT_TRUE(enemy->HasVisibleTarget());
    EXPECT_NEAR(animator->GetFloat(Character::float_target_y), c.targetY, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Character::float_target_x), 0);
    EXPECT_EQ(enemy->FocusTarget(), point->GetTransform());
  }
}

// A seated enemy leans out of its own side of the vehicle: the driver's side to the left, the
// others to the right. A target beyond 85 degrees of that gets no shot.
TEST_F(EnemyTest, SeatedEnemiesAimAndFireOnlyOutOfTheirSide) {
  using Seats = Vehicle::Seats;
  struct Case {
    std::string name;
    Seats seat;
    // From the shoot point, in the seat's axes (the seat faces +z).
    eng::Vector3 direction;
    bool fires;
    // How the body bends, when it can.
    float targetX;
    float targetY;
  };
  // Angles are taken from the direction of the window, and here 90 degrees make a full bend, so 45
  // degrees gives 0.5. Forward is negative for the driver and positive for the passenger, as they
  // face opposite ways. Straight ahead is 90 degrees from either window, past the limit of 85.
  const std::vector<Case> cases = {
      {"the driver, out of its window", Seats::Driver, {-1, 0, 0}, true, 0, 0},
      {"the driver, forward out of its window", Seats::Driver, {-1, 0, 1}, true, -0.5f, 0},
      {"the driver, ahead", Seats::Driver, {0, 0, 1}, false, 0, 0},
      {"the driver, behind", Seats::Driver, {0, 0, -1}, false, 0, 0},
      {"the driver, across the car", Seats::Driver, {1, 0, 0}, false, 0, 0},
      {"behind the driver, out of its window", Seats::Behind_Driver, {-1, 0, 0}, true, 0, 0},
      {"the passenger, out of its window", Seats::Passanger, {1, 0, 0}, true, 0, 0},
      {"the passenger, forward out of its window", Seats::Passanger, {1, 0, 1}, true, 0.5f, 0},
      {"the passenger, up out of its window", Seats::Passanger, {1, 1, 0}, true, 0, 0.5f},
      {"the passenger, behind", Seats::Passanger, {0, 0, -1}, false, 0, 0},
      {"the passenger, across the car", Seats::Passanger, {-1, 0, 0}, false, 0, 0},
      {"behind the passenger, out of its window", Seats::Behind_Passanger, {1, 0, 0}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestVehicle* car = MakeVehicle({c.seat});
    Enemy* enemy = MakeArmedEnemy({8, 0, 8});
    enemy->EnterVehicle(*car, car->GetSeat(c.seat), false);
    ASSERT_TRUE(enemy->IsDriving());
    eng::GameObject* point = eng::GameObject::Create("Aim");
    // Taken after the enemy has entered, since sitting down moves it from where it was made to its
    // seat.
    const eng::Vector3 from = enemy->GetTransform()->Position() + eng::Vector3{0, 0.3f, 0};
    point->GetTransform()->SetPosition(from + c.direction.Normalized() * 10);
    enemy->AimAt(point->GetTransform());
    EXPECT_EQ(enemy->HasVisibleTarget(), c.fires);
    // Without a shot the bend is left unchecked, and the zeros in those cases only fill the
    // fields.
    if (c.fires) {
      const eng::Animator* animator = enemy->GetCharacter()->animator.Get();
      EXPECT_NEAR(animator->GetFloat(Character::float_target_x), c.targetX, 1e-4f);
      EXPECT_NEAR(animator->GetFloat(Character::float_target_y), c.targetY, 1e-4f);
    }
    enemy->Shoot();
    EXPECT_EQ(enemy->ShotsFired(), c.fires ? 1 : 0);
    EXPECT_EQ(Bullets().size(), c.fires ? 1u : 0u);
    eng::Destroy(car->GetGameObject());
    eng::Destroy(enemy->GetGameObject());
    eng::Destroy(point);
    StepSeconds(1.5f);
  }
}

TEST_F(EnemyTest, KilledInItsSeatItFallsOffThenGoesLimp) {
  using Seats = Vehicle::Seats;
  struct Case {
    std::string name;
    bool explosion;
    float fallsAfter;
  };
  const std::vector<Case> cases = {
      {"a bullet: it slumps for 0.3 s", false, 0.3f},
      {"an explosion: it falls at once", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestVehicle* car = MakeVehicle({Seats::Driver});
    Enemy* enemy = MakeArmedEnemy({8, 0, 8});
    enemy->EnterVehicle(*car, car->GetSeat(Seats::Driver), false);
    ASSERT_TRUE(enemy->InVehicle());
    const eng::Animator* animator = enemy->GetCharacter()->animator.Get();
    if (c.explosion) {
      ExplosionData blast;
      blast.position = enemy->GetTransform()->Position();
      enemy->OnExplosion(blast);
    } else {
      // Damage of 150 to the body kills with a single bullet.
      Shot(enemy, false, 150);
    }
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(car->GetSeat(Seats::Driver)->takenBy) << "the seat is free at once";
    EXPECT_EQ(car->forcedExits, 1) << "the driver's death stops the car";
    if (c.fallsAfter > 0) {
      EXPECT_TRUE(animator->Enabled()) << "still in its seat";
      // Looks just before and just after the 0.3 seconds, at 0.25 and 0.35. The explosion case
      // skips this and must be limp with no time stepped.
      StepSeconds(c.fallsAfter - 0.05f);
      EXPECT_TRUE(animator->Enabled());
      StepSeconds(0.1f);
    }
    // The animator has to be off and the bodies no longer kinematic, or the pose would hold
    // against physics.
    EXPECT_FALSE(animator->Enabled()) << "a ragdoll";
    EXPECT_FALSE(enemy->GetCharacter()->GetRigidBodies().front()->IsKinematic());
    eng::Destroy(car->GetGameObject());
    eng::Destroy(enemy->GetGameObject());
    StepFrames(1);
  }
}

TEST_F(EnemyTest, ASnipersGlintShowsOnlyWhileItsAIRunsAndTheBodyHoldsItsGun) {
  Enemy* sniper = MakeArmedEnemy({0, 0, 0}, Gun::Type::Sniper);
  Gun* gun = sniper->GetGun();
  ASSERT_NE(gun, nullptr);
  eng::GameObject* glint = gun->sniperBlik.Get();
  ASSERT_NE(glint, nullptr);
  eng::Animator* animator = sniper->GetCharacter()->animator.Get();
  // The way the body holds its weapon comes from the data of the gun it was given.
  EXPECT_FLOAT_EQ(animator->GetFloat(Character::float_weapon_eq),
                  gun->GetData()->weaponHoldAnimation);
  EXPECT_FALSE(glint->ActiveSelf()) << "hidden until the level starts";
  sniper->StartAI();
  EXPECT_TRUE(glint->ActiveSelf());
  EXPECT_TRUE(sniper->AliveCheck());
  const eng::Vector3 head = sniper->GetCharacter()->GetBone(Character::Bones::Head)->Position();
  // Others aim at a point 0.1 above the head bone.
  EXPECT_EQ(sniper->ReturnTarget(), (head + eng::Vector3{0, 0.1f, 0}));
  sniper->SetDead(Actor::DeathCause::Body);
  EXPECT_FALSE(glint->ActiveSelf());
  EXPECT_FALSE(sniper->AliveCheck());
  // An enemy that escapes stays where it is.
  sniper->Destroy();
  StepSeconds(1);
  EXPECT_FALSE(sniper->GetGameObject()->IsDestroyPending());

  Enemy* unarmed = MakeActor<Enemy>({3, 0, 0});
  // A value other than 0 is put in first, so that the 0 below can come only from taking the gun
  // away.
  unarmed->GetCharacter()->SetFloat(Character::float_weapon_eq, 2);
  unarmed->SetGun(nullptr);
  EXPECT_FLOAT_EQ(unarmed->GetCharacter()->animator->GetFloat(Character::float_weapon_eq), 0);
  // Starting the AI must also work with no gun, and so no glint to show.
  unarmed->StartAI();
  EXPECT_EQ(unarmed->GetGun(), nullptr);
}

TEST_F(EnemyTest, HitsRiseAsDamageNumbersAndAHeadShotKillSaysSo) {
  eng::GameObject* camera = eng::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<eng::Camera>();
  // The floating texts belong to this canvas, so it has to be there before the first hit.
  eng::Instantiate(*eng::Resources::Load<eng::Template>("UI/World/WorldCanvas"));
  ASSERT_NE(The::DamageTexts.Get(), nullptr);
  struct Shown {
    std::string text;
    eng::Color color;
    bool operator==(const Shown&) const = default;
  };
  struct Case {
    std::string name;
    bool head;
    // 0: an explosion.
    int damage;
    std::vector<Shown> damageTexts;
    std::vector<Shown> worldTexts;
  };
  // Damage numbers and the headshot notice go to two separate pools. A head hit doubles the
  // damage, so 30 shows as 60, and 60 becomes a deadly 120 that adds the notice.
  const std::vector<Case> cases = {
      {"a body hit", false, 40, {{"40", eng::Color::white()}}, {}},
      {"a head hit counts double, in red", true, 30, {{"60", eng::Color::red()}}, {}},
      {"a head shot kill",
       true,
       60,
       {{"120", eng::Color::red()}},
       {{"HEADSHOT", eng::Color::white()}}},
      {"an explosion", false, 0, {{"100", eng::Color::white()}}, {}},
  };
  auto showing = [](const UIWorldFloatingTexts& pool, const eng::Vector3& at) {
    std::vector<Shown> shown;
    // Texts that are not in use stay in the pool as inactive objects, so they are searched too and
    // then skipped, leaving those on show.
    for (UIFloatingTextWorld* t : pool.GetComponentsInChildren<UIFloatingTextWorld>(true)) {
      if (!t->GetGameObject()->ActiveSelf()) continue;
      EXPECT_EQ(t->GetTransform()->Position(), at);
      shown.push_back({t->Text()->GetText(), t->Text()->GetColor()});
    }
    return shown;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enemy* enemy = MakeArmedEnemy({2, 0, 5});
    if (c.damage == 0) {
      ExplosionData blast;
      blast.position = {2, 0, 7};
      enemy->OnExplosion(blast);
    } else {
      Shot(enemy, c.head, c.damage);
    }
    // Texts appear one unit above the enemy's feet, wherever the hit landed.
    const eng::Vector3 above{2, 1, 5};
    EXPECT_EQ(showing(*The::DamageTexts, above), c.damageTexts);
    EXPECT_EQ(showing(*The::WorldTexts, above), c.worldTexts);
    eng::Destroy(enemy->GetGameObject());
    // Lets the texts run out, or the next case would find them still on show.
    StepSeconds(1);
  }
}

}  // namespace
