/*
 * Checks a gun through its life: its rounds and stats at Initialize, its shots, skin, attachments
 * and drop, and the bullet holes and rockets it hands out. MakeGun builds guns from the shipped
 * data, with an owner for an enemy's gun and none for the player's. Stats are read from the save
 * when a gun is made, so a test changes the save or the catalogue first and makes the gun
 * afterwards. Skins and attachments are applied by a separate call to UpdateAttachments. Bullets
 * and dropped magazines are counted across the whole scene, so the counts add up over the guns of
 * a test.
 */
#include "player/Gun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Material.h"
#include "anim/Texture.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "core/Var.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "player/GunData.h"
#include "player/GunTriangleLauncher.h"
#include "player/IHittable.h"
#include "player/ILockable.h"
#include "player/IWeaponOwner.h"
#include "player/Projectile.h"
#include "player/SplittingProjectile.h"
#include "world/Actor.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using U = Upgrade::Type;

// An enemy: an actor holding a gun.
class TestShooter : public Actor, public IWeaponOwner, public IHittable {
  ENG_OBJECT(TestShooter, Actor)

 public:
  // Left empty because the tests fire through the gun itself; the shooter is there to be its
  // owner.
  void Shoot() override {}
  void Shoot(Hit, const Vector3&) override {}
  void AimAt(eng::Transform*) override {}
  void UpdateAim(eng::Transform*) override {}
  void OnHit(const ProjectileHitData&) override {}
  bool DestroysProjectile() override { return false; }
  eng::Transform* GetTarget() override { return GetTransform(); }
  bool IgnoreMultiHitCheck() override { return false; }
};

// A lock that stays alive and reports its own position, enough to fill the launcher's list of
// destinations.
class TestTarget : public eng::Behaviour, public ILockable {
  ENG_OBJECT(TestTarget, eng::Behaviour)

 public:
  Vector3 ReturnTarget() override { return GetTransform()->Position(); }
  bool AliveCheck() override { return true; }
};

class GunTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    resources = StartGame();
    // A fatal failure in SetUp keeps the test body from running, so the tests use resources
    // without checking it.
    ASSERT_NE(resources, nullptr);
  }

  // The shipped gun of `type`, initialised as the player's (no owner) or an enemy's.
  Gun* MakeGun(Gun::Type type, IWeaponOwner* owner = nullptr) {
    GunData* data = resources->GetGunData(type);
    EXPECT_NE(data, nullptr);
    // Data without a gun template returns null with no failure recorded here, so callers check the
    // result themselves.
    if (data == nullptr || data->gun.Get() == nullptr) return nullptr;
    GameObject* object = eng::Instantiate(*data->gun.Get());
    Gun* gun = object->GetComponent<Gun>();
    // The last argument makes a gun that never runs out; false means shots spend rounds.
    if (gun != nullptr) gun->Initialize(data, owner, false);
    return gun;
  }

  static std::vector<Projectile*> Bullets() { return GameObject::FindObjectsOfType<Projectile>(); }

  static int Count(const std::string& name) {
    int n = 0;
    for (GameObject* g : GameObject::AllObjects(true))
      n += g->Name() == name ? 1 : 0;
    return n;
  }

  GameResources* resources = nullptr;
};

TEST_F(GunTest, APlayerGunHoldsItsMagazineStatAndAnEnemyGunTen) {
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  // Having no owner is what makes it the player's gun.
  EXPECT_TRUE(awp->IsPlayerGun());
  EXPECT_EQ(awp->Bullets(), 4);
  EXPECT_FLOAT_EQ(awp->GetUpgradeValue(U::Damage), 100);

  TestShooter* enemy = GameObject::Create("Enemy")->AddComponent<TestShooter>();
  Gun* enemyGun = MakeGun(Gun::Type::Sniper, enemy);
  ASSERT_NE(enemyGun, nullptr);
  EXPECT_FALSE(enemyGun->IsPlayerGun());
  // An enemy's rounds are a fixed number and do not come from the magazine stat.
  EXPECT_EQ(enemyGun->Bullets(), Gun::kEnemyBullets);
}

TEST_F(GunTest, AMagazineOfZeroFromDataStillHoldsOneRound) {
  // A data mistake must not make a gun that can never fire.
  const AttachmentsData::Data* mag = resources->GetAttachment("awp_basic_mag");
  ASSERT_NE(mag, nullptr);
  // The loaded catalogue is changed in place, before the gun is made. With the min and the sole
  // increment both 0 the stat is 0 whatever the level, so the one round must come from the gun's
  // own lower bound.
  const_cast<AttachmentsData::Data*>(mag)->min = 0;
  const_cast<AttachmentsData::Data*>(mag)->upgrade.values = {0};
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  EXPECT_EQ(awp->GetBulletsFromAttachment(), 1);
  EXPECT_EQ(awp->Bullets(), 1);
}

TEST_F(GunTest, StatsFollowTheArsenalAndStayForTheLifeOfTheGun) {
  Arsenal& arsenal = Var::save->arsenal;
  arsenal.UnlockGun(Gun::Type::AWP, *resources->GetGunData(Gun::Type::AWP));
  // The second argument adds levels and does not set one: two levels take damage from 100 to 116,
  // and the one added later takes a new gun to 124.
  arsenal.UpgradeAttachment("awp_basic_damage", 2);
  arsenal.UpgradeAttachment("awp_basic_mag", 9);  // past its three levels
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  EXPECT_FLOAT_EQ(awp->GetUpgradeValue(U::Damage), 116);
  // The stat stops at the last of its increments: 4 rounds become 7, however far past the end the
  // level goes.
  EXPECT_EQ(awp->Bullets(), 7);
  arsenal.UpgradeAttachment("awp_basic_damage", 1);
  // The gun made earlier keeps its 116; just a gun made after the upgrade reads the new level.
  EXPECT_FLOAT_EQ(awp->GetUpgradeValue(U::Damage), 116);
  EXPECT_FLOAT_EQ(MakeGun(Gun::Type::AWP)->GetUpgradeValue(U::Damage), 124);
}

TEST_F(GunTest, AnEnemyShotCarriesItsOwnerAndSpendsARound) {
  TestShooter* enemy = GameObject::Create("Enemy")->AddComponent<TestShooter>();
  Gun* gun = MakeGun(Gun::Type::Sniper, enemy);
  ASSERT_NE(gun, nullptr);
  gun->GetTransform()->SetPosition({0, 1, 0});
  // The direction has length 2 on purpose: the velocity below must still equal the bullet's speed,
  // so the direction's length may not scale it.
  gun->Shoot({0, 0, 2}, enemy, true);
  const std::vector<Projectile*> bullets = Bullets();
  ASSERT_EQ(bullets.size(), 1u);
  Projectile* bullet = bullets.front();
  EXPECT_EQ(bullet->GetOwner(), enemy);
  EXPECT_FALSE(bullet->IsPlayerProjectile());
  EXPECT_EQ(bullet->GetSourceGun(), gun);
  // Damage is a float stat, cut down to a whole number for the projectile.
  EXPECT_EQ(bullet->GetDamage(), static_cast<int>(gun->GetUpgradeValue(U::Damage)));
  EXPECT_EQ(bullet->GetStart(), gun->GetShootPoint());
  EXPECT_EQ(bullet->GetGameObject()->Layer(), eng::ProjectSettings::NameToLayer("Bullet"));
  const Vector3 velocity = bullet->GetVelocity();
  EXPECT_NEAR(velocity.z, bullet->speed, 1e-3f);
  EXPECT_NEAR(velocity.x, 0, 1e-4f);
  EXPECT_EQ(gun->Bullets(), Gun::kEnemyBullets - 1);
}

TEST_F(GunTest, AnEmptyGunDoesNotShootUnlessItNeverRunsOut) {
  TestShooter* enemy = GameObject::Create("Enemy")->AddComponent<TestShooter>();
  Gun* gun = MakeGun(Gun::Type::Pistol, enemy);
  ASSERT_NE(gun, nullptr);
  for (int i = 0; i < Gun::kEnemyBullets; ++i)
    gun->Shoot(Vector3::forward(), enemy, true);
  EXPECT_TRUE(gun->IsEmpty());
  // One shot more than the magazine holds; it must add no bullet to the scene.
  gun->Shoot(Vector3::forward(), enemy, true);
  EXPECT_EQ(Bullets().size(), static_cast<size_t>(Gun::kEnemyBullets));

  Gun* endless = MakeGun(Gun::Type::Pistol, enemy);
  // Initialised a second time, now as a gun that never runs out, which leaves it with a full
  // magazine.
  endless->Initialize(endless->GetData(), enemy, true);
  for (int i = 0; i < Gun::kEnemyBullets + 2; ++i)
    endless->Shoot(Vector3::forward(), enemy, true);
  EXPECT_EQ(endless->Bullets(), Gun::kEnemyBullets);
  // The first gun's bullets are still in the scene, as no frame has run: 10 from it and 12 from
  // the endless one make 22.
  EXPECT_EQ(Bullets().size(), static_cast<size_t>(2 * Gun::kEnemyBullets + 2));
}

TEST_F(GunTest, TheEmptyMagazineDropsOnlyOnTheShotThatEmptiesIt) {
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  ASSERT_EQ(awp->Bullets(), 4);
  for (int i = 0; i < 3; ++i)
    awp->RemoveBullet();
  EXPECT_EQ(Count("Magazine"), 0);
  // The fourth removal takes the count from 1 to 0, the one step that drops a magazine.
  awp->RemoveBullet();
  EXPECT_EQ(Count("Magazine"), 1);
  awp->RemoveBullet();
  awp->RemoveBullet();
  EXPECT_EQ(Count("Magazine"), 1);
  // The count runs on below zero, so the drop has to test for exactly 0; testing for 0 or less
  // would leave three magazines here. IsEmpty must hold for negative counts as well.
  EXPECT_EQ(awp->Bullets(), -2);
  EXPECT_TRUE(awp->IsEmpty());
  awp->Reload();
  // Reloading sets the full magazine and does not add to what is left, or -2 would give 2.
  EXPECT_EQ(awp->Bullets(), 4);
}

TEST_F(GunTest, TheSkinComesFromTheSaveOrTheCallerAndDamagedIndexesAreSafe) {
  struct Case {
    int saved;
    int requested;
    const char* texture;
  };
  // A request of -1 takes the saved skin, and 0 or more overrides it, which is why a request of 0
  // beside a saved 2 expects skin 0. Index 16 wraps to 16 - 14 = 2, but a saved -3 falls back to 0
  // and does not wrap to 4.
  const Case cases[] = {
      {2, -1, "Textures/Guns/AWP_2"},  {9, -1, "Textures/Guns/AWP_2"},  // 7 skins: wraps
      {-3, -1, "Textures/Guns/AWP_0"},                                  // damaged save
      {2, 5, "Textures/Guns/AWP_5"},   {2, 0, "Textures/Guns/AWP_0"},
      {2, 16, "Textures/Guns/AWP_2"},
  };
  GunSave* record = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  ASSERT_NE(record, nullptr);
  for (const Case& c : cases) {
    record->selected_skin = c.saved;
    Gun* awp = MakeGun(Gun::Type::AWP);
    ASSERT_NE(awp, nullptr);
    awp->UpdateAttachments(Gun::Type::AWP, c.requested);
    const eng::Material* material = awp->rendererForSkin->SharedMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_EQ(material->MainTexture()->Path(), c.texture) << c.saved << " " << c.requested;
  }
}

TEST_F(GunTest, AttachmentsMountOnTheirSpotsAndASilencerSilences) {
  GunSave* record = Var::save->arsenal.GetGunData(Gun::Type::AWP);
  record->AddAttachment("awp_improved_scope");
  record->AddAttachment("awp_silencer");
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  // The silencer is already in the record, but a gun does not mount attachments until
  // UpdateAttachments is called.
  EXPECT_FALSE(awp->IsSilenced());
  awp->UpdateAttachments();
  EXPECT_TRUE(awp->IsSilenced());
  StepFrames(1);
  // Called twice with a frame after each, so parts whose removal waits for the end of a frame are
  // gone before the children are counted.
  awp->UpdateAttachments();
  StepFrames(1);
  // Mounting again replaces what was there.
  ASSERT_EQ(awp->scopeSpot->ChildCount(), 1);
  ASSERT_EQ(awp->silencerSpot->ChildCount(), 1);
  EXPECT_EQ(awp->scopeSpot->GetChild(0)->GetGameObject()->Name(), "AWP_ImprovedScope");
  EXPECT_EQ(awp->silencerSpot->GetChild(0)->GetGameObject()->Name(), "AWP_Silencer");
  // Parts must take the gun's layer, or a camera that draws just that layer would show the gun
  // without them.
  EXPECT_EQ(awp->silencerSpot->GetChild(0)->GetGameObject()->Layer(),
            awp->GetGameObject()->Layer());
  // The renderers now include the attachments'.
  awp->ToggleRenderers(false);
  for (eng::MeshRenderer* r : awp->GetComponentsInChildren<eng::MeshRenderer>(true))
    EXPECT_FALSE(r->Enabled()) << r->Name();
}

TEST_F(GunTest, AHeldGunStaysOutOfThePhysicsUntilItIsDropped) {
  GameObject* hand = GameObject::Create("Hand");
  hand->GetTransform()->SetPosition({2, 5, 0});
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  // With false the gun keeps its local pose and so moves to the hand at (2, 5, 0), where the drop
  // must leave it.
  awp->GetTransform()->SetParent(hand->GetTransform(), false);
  auto* body = awp->GetComponent<eng::Rigidbody>();
  auto* collider = awp->GetComponentInChildren<eng::Collider>(true);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(body->UseGravity());
  EXPECT_FALSE(collider->Enabled());
  awp->OnDrop();
  EXPECT_EQ(awp->GetTransform()->Parent(), nullptr);
  // Leaving the parent must keep the world position, or the gun would jump to its local one.
  EXPECT_EQ(awp->GetTransform()->Position(), Vector3(2, 5, 0));
  EXPECT_TRUE(collider->Enabled());
  EXPECT_FALSE(body->IsKinematic());
  StepSeconds(0.5);
  // Half a second of free fall under ordinary gravity is about 1.2 units, so a limit of 0.5 leaves
  // room for the physics steps.
  EXPECT_LT(awp->GetTransform()->Position().y, 4.5f);
}

TEST_F(GunTest, TheScopeHoldsLongestForLaunchers) {
  EXPECT_FLOAT_EQ(MakeGun(Gun::Type::AWP)->HoldCameraDelay(), 0.5f);
  EXPECT_FLOAT_EQ(MakeGun(Gun::Type::M4A1)->HoldCameraDelay(), 0.3f);
  EXPECT_FLOAT_EQ(MakeGun(Gun::Type::Bazooka)->HoldCameraDelay(), 0.6f);
}

TEST_F(GunTest, BulletHolesComeFromARingOfTen) {
  Gun* awp = MakeGun(Gun::Type::AWP);
  ASSERT_NE(awp, nullptr);
  GameObject* first = awp->GetBulletHole();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Bullet_Hole #0");
  // A hole is handed out inactive, so whoever takes it has to place it and switch it on.
  EXPECT_FALSE(first->ActiveSelf());
  for (int i = 1; i < Gun::kBulletHoles; ++i)
    EXPECT_EQ(awp->GetBulletHole()->Name(), "Bullet_Hole #" + std::to_string(i));
  // The eleventh request returns the first hole again, so a hole still on a wall is moved once ten
  // newer ones are needed.
  EXPECT_EQ(awp->GetBulletHole(), first);
}

TEST_F(GunTest, TheTriangleLauncherHandsItsLocksToItsRocketAndStartsAfresh) {
  Gun* gun = MakeGun(Gun::Type::TriangleLauncher);
  // The cast shows that the shipped template carries the launcher's own class, whose
  // GetPlayerBullet passes on the locks.
  auto* launcher = dynamic_cast<GunTriangleLauncher*>(gun);
  ASSERT_NE(launcher, nullptr);
  TestTarget* a = GameObject::Create("A")->AddComponent<TestTarget>();
  TestTarget* b = GameObject::Create("B")->AddComponent<TestTarget>();
  launcher->destinations = {a, b};
  GameObject* rocket = launcher->GetPlayerBullet({0, 1, 0});
  ASSERT_NE(rocket, nullptr);
  auto* splitting = rocket->GetComponent<SplittingProjectile>();
  ASSERT_NE(splitting, nullptr);
  ASSERT_EQ(splitting->enemies.size(), 2u);
  EXPECT_EQ(splitting->enemies[0].Get(), a);
  EXPECT_EQ(splitting->enemies[1].Get(), b);
  // Taking a rocket empties the list; otherwise the next one, made below without new locks, would
  // fly at the old targets.
  EXPECT_TRUE(launcher->destinations.empty());
  GameObject* next = launcher->GetPlayerBullet({0, 1, 0});
  EXPECT_TRUE(next->GetComponent<SplittingProjectile>()->enemies.empty());
}

}  // namespace
