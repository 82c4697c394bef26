#include <gtest/gtest.h>

#include <string>

#include "anim/SpriteRenderer.h"
#include "core/GameFixture.h"
#include "core/GameResources.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "meta/AttachmentsData.h"
#include "meta/SkinsData.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/GunTriangleLauncher.h"
#include "player/Projectile.h"
#include "player/ProjectileHitEffect.h"
#include "player/RocketHitEffect.h"
#include "player/SplittingProjectile.h"
#include "world/Explosive.h"

namespace {

using eng::GameObject;

// The shipped arsenal wires up: every gun's data names a gun template whose gun shoots from a
// muzzle a bullet of its own, every bullet flies with a body and ends with a hit effect that has
// something to show, every rocket's effect carries its blast, skins and attachment models have
// their textures and mounts, and the registry's defaults are there.
class ArsenalContentTest : public test::GameFixture {};

TEST_F(ArsenalContentTest, EveryGunShootsABulletThatEndsWithAnEffect) {
  GameResources* resources = StartGame();
  ASSERT_NE(resources, nullptr);
  ASSERT_EQ(resources->guns.size(), 21u);
  for (const eng::AssetRef<GunData>& ref : resources->guns) {
    const GunData* data = ref.Get();
    ASSERT_NE(data, nullptr) << ref.Path();
    SCOPED_TRACE(data->weaponName);
    ASSERT_NE(data->gun.Get(), nullptr);
    GameObject* object = eng::Instantiate(*data->gun.Get());
    const Gun* gun = object->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_NE(gun->shootPoint.Get(), nullptr);
    EXPECT_NE(gun->rendererForSkin.Get(), nullptr);
    EXPECT_NE(gun->gunSound.Get(), nullptr);
    ASSERT_NE(gun->bullet.Get(), nullptr);
    GameObject* bullet = eng::Instantiate(*gun->bullet.Get());
    const Projectile* projectile = bullet->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_GT(projectile->speed, 0);
    EXPECT_NE(bullet->GetComponent<eng::Rigidbody>(), nullptr);
    const ProjectileHitEffect* effect = bullet->GetComponent<ProjectileHitEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->hitEffect.Get(), nullptr);
    if (dynamic_cast<const RocketHitEffect*>(effect) != nullptr) {
      GameObject* blast = eng::Instantiate(*effect->hitEffect.Get());
      EXPECT_NE(blast->GetComponentInChildren<Explosive>(), nullptr);
    }
    // Explosive guns shoot rockets.
    EXPECT_EQ(data->IsExplosive(), dynamic_cast<const RocketHitEffect*>(effect) != nullptr);
    // The triangle launcher hands its locks to a rocket that can split.
    const bool triangle = data->type == Gun::Type::TriangleLauncher;
    EXPECT_EQ(dynamic_cast<const GunTriangleLauncher*>(gun) != nullptr, triangle);
    EXPECT_EQ(bullet->GetComponent<SplittingProjectile>() != nullptr, triangle);
    // Every skin a gun offers has a texture to show.
    if (const SkinsData* skins = data->skins.Get()) {
      EXPECT_FALSE(skins->skins.empty());
      for (const eng::AssetRef<eng::Texture>& skin : skins->skins)
        EXPECT_NE(skin.Get(), nullptr) << skin.Path();
    }
    // Every attachment model of the catalogue has its mount on the gun.
    for (const AttachmentsData::Data& attachment : resources->attachmentsData->data) {
      if (attachment.supportedGun != data->type || !attachment.prefab) continue;
      SCOPED_TRACE(attachment.id);
      const eng::Transform* mount = attachment.spot == AttachmentSpot::Scope ? gun->scopeSpot.Get()
                                    : attachment.spot == AttachmentSpot::Muzzle
                                        ? gun->silencerSpot.Get()
                                        : gun->GetTransform();
      EXPECT_NE(mount, nullptr);
    }
  }
}

TEST_F(ArsenalContentTest, TheRegistryNamesItsDefaultBulletHoleAndExplosion) {
  GameResources* resources = StartGame();
  ASSERT_NE(resources->bullet.Get(), nullptr);
  EXPECT_NE(eng::Instantiate(*resources->bullet.Get())->GetComponent<Projectile>(), nullptr);
  ASSERT_NE(resources->bulletHole.Get(), nullptr);
  EXPECT_NE(eng::Instantiate(*resources->bulletHole.Get())->GetComponent<eng::SpriteRenderer>(),
            nullptr);
  ASSERT_NE(resources->defaultExplosion.Get(), nullptr);
  EXPECT_NE(
      eng::Instantiate(*resources->defaultExplosion.Get())->GetComponentInChildren<Explosive>(),
      nullptr);
}

}  // namespace
