/*
 * Builds a spot's enemy step by step and equips it. Initialize calls CreateEnemy, which adds the
 * character, then the Enemy with its gun through the virtual AddEnemy, and then applies the spot's
 * settings; Announce comes last, once the enemy is complete. `_enemy`, set on the way, is what the
 * TryToSpawn calls work on, so they return false before that.
 */
#include "world/EnemySpot.h"

#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/hud/UIHealthBarDisplay.h"
#include "player/hud/WorldCanvas.h"
#include "world/Character.h"
#include "world/Drone.h"
#include "world/Enemy.h"
#include "world/EnemyDesigner.h"

ENG_REGISTER(EnemySpot)

void EnemySpot::Initialize(AIDirector*, const World::LevelInfo&) {
  Enemy* enemy = CreateEnemy("Enemy");
  if (enemy == nullptr) return;
  // Done before Announce, so the health bar and the listeners to the event find the raised health.
  if (enemy->GetCharacter()->Protected()) {
    enemy->AddHealth(TelvKit::gameConfig().gameplay_pilot_extra_health);
    enemy->SetSensitiveToExplosion(true);
  }
  Announce(*enemy);
}

Enemy* EnemySpot::CreateEnemy(const char* name) {
  eng::GameObject* obj = Utilities::CreateEmptyObject(name, GetTransform(), false, "Enemy");
  Character* character = AddCharacter(*obj, "Enemy");
  if (character == nullptr) return nullptr;
  Enemy* enemy = AddEnemy(*character, *obj);
  // Stored before UpdateActor, so GetEnemy already answers while that runs.
  _enemy = enemy;
  UpdateActor(*obj);
  return enemy;
}

Enemy* EnemySpot::AddEnemy(Character& character, eng::GameObject& obj) {
  if (const auto* designer = GetComponent<EnemyDesigner>())
    character.AddDistinctFeature(designer->feature);
  auto* enemy = obj.AddComponent<Enemy>();
  Equip(*enemy, character);
  return enemy;
}

void EnemySpot::Equip(Enemy& enemy, Character& character) const {
  // Set before the gun check, so an unarmed enemy gets its movement type too.
  enemy.SetMovementType(stationary ? Humanoid::MovementType::Standing
                                   : Humanoid::MovementType::WalkingAround);
  if (!HasGun()) return;
  const GameResources* resources = The::Resources.Get();
  const eng::Template* original = resources != nullptr ? resources->GetGun(gun) : nullptr;
  eng::GameObject* held = Utilities::CreateObject(original, "Environment");
  Gun* weapon = held != nullptr ? held->GetComponent<Gun>() : nullptr;
  // Catches a missing registry, a missing gun and an object without a Gun component; in the last
  // case the object made is removed again.
  if (weapon == nullptr) {
    eng::Log::Warning("Spot {}: the registry has no gun {}, the enemy is unarmed",
                      GetGameObject()->Name(), static_cast<int>(gun));
    if (held != nullptr) eng::Destroy(held);
    return;
  }
  character.AttatchObjectToBone(*held, Character::Bones::RightHandGun);
  // Comes before SetGun, which reads the gun's data for the animator's hold.
  weapon->Initialize(resources->GetGunData(gun), &enemy, true);
  enemy.SetGun(weapon);
}

void EnemySpot::Announce(Enemy& enemy) {
  const GameResources* resources = The::Resources.Get();
  WorldCanvas* canvas = The::WorldCanvas.Get();
  const eng::Template* bar = resources != nullptr ? resources->healthbar.Get() : nullptr;
  if (canvas != nullptr && bar != nullptr) {
    eng::GameObject* made = Utilities::CreateObject(bar, canvas->GetTransform(), false, "");
    if (auto* display = made->GetComponent<UIHealthBarDisplay>())
      display->FollowHealth(enemy.GetTransform(), &enemy.GetHealth());
  }
  // Raised even when no health bar could be made.
  GameEvents::onEnemyCreated.Raise(&enemy, this);
}

bool EnemySpot::TryToHold(const eng::Template* item) {
  Character* character = _enemy ? _enemy->GetCharacter() : nullptr;
  // Everything is checked before the item is created, so a refusal leaves no stray object. After a
  // key, a phone is refused, as both use LeftHandHolder.
  if (item == nullptr || character == nullptr ||
      character->GetBone(Character::Bones::LeftHandHolder) == nullptr ||
      character->HasItemOnBone(Character::Bones::LeftHandHolder))
    return false;
  eng::GameObject* held =
      Utilities::CreateObject(item, eng::Vector3{}, eng::Quaternion::identity(), "Enemy");
  character->AttatchObjectToBone(*held, Character::Bones::LeftHandHolder);
  return true;
}

bool EnemySpot::TryToSpawnKey() {
  const GameResources* resources = The::Resources.Get();
  // With no registry a null item goes in, which TryToHold refuses.
  return TryToHold(resources != nullptr ? resources->keyAccessory.Get() : nullptr);
}

bool EnemySpot::TryToSpawnPhone() {
  const GameResources* resources = The::Resources.Get();
  return TryToHold(resources != nullptr ? resources->phoneAccessory.Get() : nullptr);
}

bool EnemySpot::TryToSpawnDrone() {
  const GameResources* resources = The::Resources.Get();
  const eng::Template* drone = resources != nullptr ? resources->drone.Get() : nullptr;
  if (drone == nullptr || !_enemy || gun == Gun::Type::Sniper) return false;
  eng::GameObject* made =
      Utilities::CreateObject(drone, GetTransform()->Position(), eng::Quaternion::identity(), "");
  // AttachTo moves the drone above the enemy at once, so the spot's position is just a starting
  // place.
  if (auto* follower = made != nullptr ? made->GetComponent<Drone>() : nullptr)
    follower->AttachTo(_enemy.Get());
  eng::Log::Info("A drone follows the enemy of {}", Name());
  return true;
}
