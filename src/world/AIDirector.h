#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "world/ObjectivesStatus.h"

class Actor;
class IWeaponOwner;
class Level;
class POIPoints;
class Player;
class Projectile;

// The registry and per-frame driver of every actor of the level (The::Director), on the level
// controller object. It turns noise into alertness: the player's hits, the player's unsilenced
// misses and every explosion raise the actors within hearing distance one step; enemy shots alert
// nobody. Killed and escaped actors leave the list at the start of the next step; a win stops
// everyone and sends "Level_Finish". It hands the behaviours the player and the level's points.
class AIDirector : public eng::Behaviour {
  ENG_OBJECT(AIDirector, eng::Behaviour)

 public:
  // After the level has loaded, before the spots: the level below this object and its points.
  void Initialize();
  // Every actor's AI, in order of creation.
  void StartAI();
  // One step: the queued actors leave, then every actor steps.
  void GameUpdate(float deltaTime);
  Player* GetPlayer() const { return _player.Get(); }
  // The player's current gun is silenced; false without a player or a gun.
  bool IsPlayerGunSilenced() const;
  POIPoints* GetPoints() const { return _poip.Get(); }
  Level* GetLevel() const { return _level.Get(); }
  // Live actors, in order of creation (those queued for removal included until the next step).
  std::vector<Actor*> Actors() const;

  // One step of alertness for every listed actor not queued for removal that hears `point`;
  // nothing for noise with a weapon owner (an enemy's shot).
  void TryToIncreaseAwarness(const eng::Vector3& point, const IWeaponOwner* owner);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnCreated(Actor* actor);
  void OnKilled(Actor* actor);
  void OnActorEscaped(Actor* actor);
  void OnPlayerCreated(Player* player);
  void OnHit(Projectile* projectile, eng::Vector3 point, bool miss);
  void OnExplosion(eng::Vector3 position);
  void OnGameEnd(ObjectivesStatus status, const ObjectivesStatusData& data);
  bool IsQueued(const Actor* actor) const;

  std::vector<eng::Ref<Actor>> _actors;
  std::vector<eng::Ref<Actor>> _toRemove;
  eng::Ref<Level> _level;
  eng::Ref<POIPoints> _poip;
  eng::Ref<Player> _player;
  std::vector<eng::ScopedConnection> _connections;
};
