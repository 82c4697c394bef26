#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "physics/Rigidbody.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/Projectile.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/VehicleScene.h"

namespace test {

// People made as the spots make them, enemies armed as the spots arm them.
class EnemyScene : public VehicleScene {
 public:
  // The gun of that type in the enemy's right hand, on "Environment", never running dry.
  static Gun* Arm(Enemy* enemy, Gun::Type type = Gun::Type::Pistol) {
    GameResources* resources = The::Resources.Get();
    EXPECT_NE(resources, nullptr);
    if (resources == nullptr) return nullptr;
    eng::Template* prefab = resources->GetGun(type);
    GunData* data = resources->GetGunData(type);
    EXPECT_NE(prefab, nullptr);
    if (prefab == nullptr || data == nullptr) return nullptr;
    eng::Transform* hand = enemy->GetCharacter()->GetBone(Character::Bones::RightHandGun);
    Gun* gun = Utilities::CreateObject(prefab, hand, false, "Environment")->GetComponent<Gun>();
    gun->Initialize(data, enemy, true);
    enemy->SetGun(gun);
    return gun;
  }

  // A bullet of `damage` into the head or the body, flying along +z.
  static void Shot(Humanoid* h, bool head, int damage) {
    ProjectileHitData hit;
    for (const eng::Ref<eng::Rigidbody>& rb : h->GetCharacter()->GetRigidBodies()) {
      if (rb && rb->GetGameObject()->CompareTag(Humanoid::head_hitbox) == head) hit.rb = rb.Get();
    }
    ASSERT_NE(hit.rb, nullptr);
    hit.damage = damage;
    hit.direction = {0, 0, 1};
    hit.hitPoint = hit.rb->GetTransform()->Position();
    h->OnHit(hit);
  }

  template <class E = Enemy>
  static E* MakeArmedEnemy(const eng::Vector3& position, Gun::Type type = Gun::Type::Pistol,
                           std::string_view character = "Characters/Actors/Bandit") {
    E* enemy = MakeActor<E>(position, nullptr, character);
    enemy->SetMovementType(Humanoid::MovementType::Standing);
    Arm(enemy, type);
    return enemy;
  }
};

}  // namespace test
