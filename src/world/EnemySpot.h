#pragma once

#include "engine/Ref.h"
#include "player/Gun.h"
#include "world/ActorSpot.h"

namespace eng {
class Template;
}  // namespace eng

class Enemy;

// A spot that creates an armed enemy, a target of the level: its body, its gun in the right hand,
// its behaviour lists, a health bar over it on the world canvas; then it tells the tracker
// (GameEvents::onEnemyCreated). After every spot has been initialised the world may hand the
// enemy a key, a phone or a drone (the TryToSpawn operations).
class EnemySpot : public ActorSpot {
  ENG_OBJECT(EnemySpot, ActorSpot)

 public:
  // None: unarmed (no shooting behaviour may then be authored for the spot).
  Gun::Type gun = Gun::Type::None;
  // The enemy never walks.
  bool stationary = false;

  // An enemy in an outfit that protects gets the remote "gameplay_pilot_extra_health" and is
  // sensitive to explosions.
  void Initialize(AIDirector* director, const World::LevelInfo& info) override;
  // The spot designer's distinct feature on the character, an Enemy on `obj`, its gun.
  virtual Enemy* AddEnemy(Character& character, eng::GameObject& obj);

  // The registry's key or phone in the enemy's free left hand; false when there is no enemy, its
  // left hand holds something, or the registry has no such item.
  bool TryToSpawnKey();
  bool TryToSpawnPhone();
  // The registry's drone at the spot, following the enemy, for an enemy that does not carry a
  // sniper rifle; false otherwise and when the registry has no drone.
  bool TryToSpawnDrone();

  bool HasGun() const { return gun != Gun::Type::None; }
  void SetGun(Gun::Type type) { gun = type; }
  Enemy* GetEnemy() const { return _enemy.Get(); }

  static void Reflect(eng::TypeBuilder<EnemySpot>& t) {
    t.Field("gun", &EnemySpot::gun).Field("stationary", &EnemySpot::stationary);
  }

 protected:
  // The object `name` on the layer "Enemy" under the spot, its body, its enemy and the spot's
  // tuning; null when no enemy could be made.
  Enemy* CreateEnemy(const char* name);
  // The enemy's walk (none when stationary) and, for a spot with a gun, the registry's gun of
  // that type in its right hand, which never runs dry; unarmed when the registry has no such gun.
  void Equip(Enemy& enemy, Character& character) const;
  // The health bar over the enemy, then GameEvents::onEnemyCreated.
  void Announce(Enemy& enemy);

 private:
  // `item` in the enemy's free left hand.
  bool TryToHold(const eng::Template* item);

  eng::Ref<Enemy> _enemy;
};
