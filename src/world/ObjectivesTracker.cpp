/*
 * Turns game events into one final level result. OnEnable subscribes the handlers; created enemies
 * enter _enemies, kills move them into the tallies, and an emptied list leads to a win, at once or
 * through the countdown that Update runs. Results go through ChangeStatus, which keeps the first,
 * so the handlers need not ask whether the level is already decided.
 */
#include "world/ObjectivesTracker.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/The.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/ITrackable.h"
#include "player/Projectile.h"
#include "world/Enemy.h"
#include "world/EnemyDesigner.h"

ENG_REGISTER(ObjectivesTracker)

void ObjectivesTracker::Awake() {
  The::Tracker = this;
}

void ObjectivesTracker::OnDestroy() {
  // Another tracker may have taken the slot since, so only its current holder clears it.
  if (The::Tracker.Get() == this) The::Tracker = nullptr;
}

void ObjectivesTracker::OnEnable() {
  // Old connections go first, or a handler would run twice for one event.
  _connections.clear();
  _connections.emplace_back(
      GameEvents::onPlayerKilled.Subscribe(this, &ObjectivesTracker::OnPlayerKilled));
  _connections.emplace_back(
      GameEvents::onActorKilled.Subscribe(this, &ObjectivesTracker::OnActorKilled));
  _connections.emplace_back(
      GameEvents::onEnemyCreated.Subscribe(this, &ObjectivesTracker::OnEnemyCreated));
  _connections.emplace_back(
      GameEvents::onActorEscaped.Subscribe(this, &ObjectivesTracker::OnActorEscaped));
  _connections.emplace_back(
      GameEvents::onTrackableCreated.Subscribe(this, &ObjectivesTracker::AddTrackable));
  _connections.emplace_back(
      GameEvents::onTrackableDestroyed.Subscribe(this, &ObjectivesTracker::RemoveTrackable));
}

void ObjectivesTracker::OnDisable() {
  _connections.clear();
}

const std::map<int, int>& ObjectivesTracker::GetInitialEnemies() {
  // An empty map means not counted yet, so a call made before any target exists leaves the count
  // open for a later one. Targets with features 1, 1 and 2 give two for 1 and one for 2.
  if (_initialEnemyCount.empty()) {
    for (const Target& target : _enemies)
      ++_initialEnemyCount[target.second];
  }
  return _initialEnemyCount;
}

int ObjectivesTracker::GetTotalKills() const {
  int total = 0;
  for (const auto& [feature, kills] : _kills)
    total += kills;
  return total;
}

int ObjectivesTracker::GetKillsByCause(Actor::DeathCause cause) const {
  const auto found = _deathCauses.find(cause);
  return found != _deathCauses.end() ? found->second : 0;
}

Enemy* ObjectivesTracker::GetEnemyNoTracking(int feature) const {
  for (const auto& [ref, f] : _enemies) {
    Enemy* enemy = ref.Get();
    if (enemy != nullptr && f == feature && !enemy->updateState) return enemy;
  }
  return nullptr;
}

void ObjectivesTracker::AddTrackable(ITrackable* trackable) {
  _trackables.emplace_back(trackable);
}

void ObjectivesTracker::RemoveTrackable(ITrackable* trackable) {
  std::erase_if(_trackables,
                [trackable](const eng::Ref<ITrackable>& t) { return t.Get() == trackable; });
}

bool ObjectivesTracker::HasTrackables() {
  std::erase_if(_trackables, [](const eng::Ref<ITrackable>& t) { return !t; });
  return !_trackables.empty();
}

void ObjectivesTracker::ChangeStatus(Status status, Actor* loseObject) {
  if (_status != Status::None) return;
  // Set before the event, so a listener reads the new status and cannot set another from inside
  // its call.
  _status = status;
  GameEvents::onGameStatusChanged.Raise(status, StatusData{loseObject});
}

void ObjectivesTracker::Update() {
  if (_winDelay <= 0) return;
  _winDelay -= eng::Time::DeltaTime();
  // Zero also means that no win is pending, so the timer is put back to exactly 0 and fires once.
  // With 3 seconds set and the last trackable gone after 1, the win comes on that update.
  if (_winDelay <= 0 || !HasTrackables()) {
    _winDelay = 0;
    ChangeStatus(Status::Win);
  }
}

void ObjectivesTracker::OnEnemyCreated(Enemy* enemy, EnemySpot*) {
  if (enemy == nullptr) return;
  // The spot creates its enemy below itself, so the spot's designer is the nearest one up.
  const EnemyDesigner* designer = enemy->GetComponentInParent<EnemyDesigner>(true);
  // An enemy with no designer above it counts under feature 0.
  const int feature = designer != nullptr ? designer->feature : 0;
  const auto known = std::find_if(_enemies.begin(), _enemies.end(),
                                  [enemy](const Target& t) { return t.first.Get() == enemy; });
  // An enemy announced again keeps its one entry and takes the newer feature; a second entry would
  // outlive its kill and block the win.
  if (known != _enemies.end()) {
    known->second = feature;
  } else {
    _enemies.emplace_back(enemy, feature);
  }
}

void ObjectivesTracker::OnActorKilled(Actor* actor) {
  if (actor == nullptr || !actor->IsEnemy()) {
    ChangeStatus(Status::LostWrongKill, actor);
    return;
  }
  const auto target = std::find_if(_enemies.begin(), _enemies.end(),
                                   [actor](const Target& t) { return t.first.Get() == actor; });
  if (target != _enemies.end()) {
    // The feature is read before the erase, which ends the iterator's validity. Listeners of the
    // update then find the target already gone from Enemies.
    ++_kills[target->second];
    _enemies.erase(target);
    GameEvents::onObjectivesUpdated.Raise(this);
    ++_deathCauses[actor->CauseOfDeath()];
  } else {
    eng::Log::Warning("Already killed {}", actor->Name());
  }
  // An enemy that was not listed gets this far too, so its death can bring the win when no target
  // is left.
  if (!_enemies.empty()) return;
  const float delay = TelvKit::gameConfig().gameplay_win_state_delay;
  if (!HasTrackables() || delay <= 0) {
    ChangeStatus(Status::Win);
  } else if (_winDelay <= 0) {
    // A second report of the last kill does not restart the wait.
    _winDelay = delay;
  }
}

void ObjectivesTracker::OnActorEscaped(Actor* actor) {
  if (actor != nullptr && actor->IsEnemy()) ChangeStatus(Status::LostEsacped, actor);
}

void ObjectivesTracker::OnPlayerKilled(Player*, const ProjectileHitData& hit) {
  // The source of a hit need not be an actor; the cast then gives null and the loss names nobody.
  ChangeStatus(Status::LostKilled, dynamic_cast<Actor*>(hit.source));
}
