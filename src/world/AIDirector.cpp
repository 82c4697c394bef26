/*
 * Keeps the list of the level's actors, steps them, and turns noise events into alertness. Actors
 * enter through onActorCreated; death or escape only queues them, and GameUpdate takes them out
 * before its next pass, so the list does not shrink while it is being walked. Initialize finds the
 * level and its points, and StartAI starts the actors' behaviours, which GameUpdate then drives.
 */
#include "world/AIDirector.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "player/Gun.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "world/Actor.h"
#include "world/Level.h"
#include "world/POIPoints.h"

ENG_REGISTER(AIDirector)

void AIDirector::Awake() {
  The::Director = this;
}

void AIDirector::OnDestroy() {
  // Leaves the global alone if another director has already taken it over.
  if (The::Director.Get() == this) The::Director = nullptr;
}

void AIDirector::OnEnable() {
  _connections.clear();
  _connections.emplace_back(GameEvents::onActorCreated.Subscribe(this, &AIDirector::OnCreated));
  _connections.emplace_back(GameEvents::onActorKilled.Subscribe(this, &AIDirector::OnKilled));
  _connections.emplace_back(GameEvents::onHit.Subscribe(this, &AIDirector::OnHit));
  _connections.emplace_back(GameEvents::onExplosion.Subscribe(this, &AIDirector::OnExplosion));
  _connections.emplace_back(
      GameEvents::onPlayerCreated.Subscribe(this, &AIDirector::OnPlayerCreated));
  _connections.emplace_back(
      GameEvents::onActorEscaped.Subscribe(this, &AIDirector::OnActorEscaped));
  _connections.emplace_back(
      GameEvents::onGameStatusChanged.Subscribe(this, &AIDirector::OnGameEnd));
  // The registry restarts empty on enable, so actors must raise their creation event after this to
  // be driven.
  _actors.clear();
  _toRemove.clear();
}

void AIDirector::OnDisable() {
  _connections.clear();
}

void AIDirector::Initialize() {
  _level = GetComponentInChildren<Level>(true);
  _poip = _level ? _level->GetComponent<POIPoints>() : nullptr;
}

void AIDirector::StartAI() {
  // A copy: an actor starting may announce another.
  const std::vector<Actor*> actors = Actors();
  for (Actor* actor : actors)
    actor->StartAI();
}

std::vector<Actor*> AIDirector::Actors() const {
  std::vector<Actor*> actors;
  actors.reserve(_actors.size());
  for (const eng::Ref<Actor>& a : _actors) {
    if (Actor* actor = a.Get()) actors.push_back(actor);
  }
  return actors;
}

void AIDirector::GameUpdate(float deltaTime) {
  // Removed ones and destroyed objects leave the list together.
  std::erase_if(_actors, [this](const eng::Ref<Actor>& a) { return !a || IsQueued(a.Get()); });
  // Cleared only after the erase, whose filter reads it; actors killed in the loop below queue for
  // the next step.
  _toRemove.clear();
  // An index with the size read anew each round survives an actor being appended mid-step; the
  // newcomer is stepped in the same pass.
  for (size_t i = 0; i < _actors.size(); ++i) {
    if (Actor* actor = _actors[i].Get()) actor->GameUpdate(deltaTime);
  }
}

bool AIDirector::IsQueued(const Actor* actor) const {
  return std::any_of(_toRemove.begin(), _toRemove.end(),
                     [actor](const eng::Ref<Actor>& a) { return a.Get() == actor; });
}

void AIDirector::TryToIncreaseAwarness(const eng::Vector3& point, const IWeaponOwner* owner) {
  if (owner != nullptr) return;
  for (size_t i = 0; i < _actors.size(); ++i) {
    Actor* actor = _actors[i].Get();
    if (actor != nullptr && !IsQueued(actor) && actor->CanHear(point)) actor->IncreaseMentalState();
  }
}

void AIDirector::OnCreated(Actor* actor) {
  _actors.emplace_back(actor);
}

void AIDirector::OnKilled(Actor* actor) {
  actor->Stop();
  _toRemove.emplace_back(actor);
}

void AIDirector::OnActorEscaped(Actor* actor) {
  actor->Stop();
  _toRemove.emplace_back(actor);
  // Unlike a killed actor, an escaped one also has its object removed, after the short delay in
  // Actor::Destroy.
  actor->Destroy();
}

void AIDirector::OnPlayerCreated(Player* player) {
  _player = player;
}

bool AIDirector::IsPlayerGunSilenced() const {
  const Player* player = _player.Get();
  const Gun* gun = player != nullptr ? player->CurrentGun() : nullptr;
  return gun != nullptr && gun->IsSilenced();
}

void AIDirector::OnHit(Projectile* projectile, eng::Vector3 point, bool miss) {
  // Silence covers misses only: a silenced shot that hits still goes on to the hearing check.
  if (miss && IsPlayerGunSilenced()) return;
  TryToIncreaseAwarness(point, projectile != nullptr ? projectile->GetOwner() : nullptr);
}

void AIDirector::OnExplosion(eng::Vector3 position) {
  TryToIncreaseAwarness(position, nullptr);
}

void AIDirector::OnGameEnd(ObjectivesStatus status, const ObjectivesStatusData&) {
  if (status != ObjectivesStatus::Win) return;
  for (Actor* actor : Actors()) {
    actor->Stop();
    actor->SetTrigger("Level_Finish");
  }
}
