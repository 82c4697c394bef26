#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "world/Actor.h"
#include "world/ObjectivesStatus.h"

class Enemy;
class EnemySpot;
class ITrackable;
class Player;
struct ProjectileHitData;

// Decides the level's result (The::Tracker), on the level controller object. It counts the targets
// the enemy and boss spots announce, by the distinct feature of their spot's designer, and their
// kills by feature and by cause of death; it sets the status once and announces it through
// GameEvents::onGameStatusChanged: a win when every target is dead, a loss when the player is
// killed, a target escapes or anyone else is killed. Whichever comes first stands.
//
// Trackable objects (a drone's gem box) hold the win back until none is left, for at most the
// remote "gameplay_win_state_delay" seconds of game time; a loss may still overtake it meanwhile.
// Kills keep being counted after the result (the level-completed screen reads them).
class ObjectivesTracker : public eng::Behaviour {
  ENG_OBJECT(ObjectivesTracker, eng::Behaviour)

 public:
  using Status = ObjectivesStatus;
  using StatusData = ObjectivesStatusData;
  // A living target and its distinct feature.
  using Target = std::pair<eng::Ref<Enemy>, int>;

  // The living targets, in the order they were announced.
  const std::vector<Target>& Enemies() const { return _enemies; }
  // Targets per feature at the start: counted from the living targets on the first call (the
  // objectives strip makes it when the level starts), fixed from then on.
  const std::map<int, int>& GetInitialEnemies();
  const std::map<int, int>& GetEnemiesKilled() const { return _kills; }
  int GetTotalKills() const;
  int GetKillsByCause(Actor::DeathCause cause) const;
  // The first living target of that feature that no strip element follows yet (its updateState
  // is unassigned); null when there is none.
  Enemy* GetEnemyNoTracking(int feature) const;
  Status GetStatus() const { return _status; }
  // Seconds left of a held-back win; 0 when none is pending.
  float WinDelay() const { return _winDelay; }

  void AddTrackable(ITrackable* trackable);
  void RemoveTrackable(ITrackable* trackable);
  // Sets the result unless one is already set; only the first counts.
  void ChangeStatus(Status status, Actor* loseObject = nullptr);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  // The held-back win.
  void Update() override;

 private:
  void OnPlayerKilled(Player* player, const ProjectileHitData& hit);
  void OnActorKilled(Actor* actor);
  void OnEnemyCreated(Enemy* enemy, EnemySpot* spot);
  void OnActorEscaped(Actor* actor);
  // Trackables that are gone without telling are left out.
  bool HasTrackables();

  Status _status = Status::None;
  std::vector<Target> _enemies;
  std::map<int, int> _kills;
  std::map<Actor::DeathCause, int> _deathCauses;
  std::map<int, int> _initialEnemyCount;
  std::vector<eng::Ref<ITrackable>> _trackables;
  float _winDelay = 0;
  std::vector<eng::ScopedConnection> _connections;
};
