/*
 * Backs an actor spot's behaviour lists with name-to-value tables for animator poses, a starting
 * pose resolved on demand, and authoring checks. ValidateMessage does the checking and Validate
 * only asks whether its text is empty, so the two cannot disagree. A negative initialAnimation
 * means not yet resolved.
 */
#include "world/ActorBehaviour.h"

#include <typeinfo>

#include "world/EnemySpot.h"
#include "world/ShootAtPlayer.h"
#include "world/Wait.h"

ENG_REGISTER(ActorBehaviour)

const std::vector<ActorBehaviour::Entry> ActorBehaviour::stands = {
    {"Auto", -1},
    {"Chill", 0},
    {"Ready", 1},
    {"Civilian", 2},
    {"Scared", 3},
    {"On Knee Scared", 4},
    {"Sitting", 5},
    {"Wonder", 6},
    {"Time Check", 7},
    {"Wall Time Check", 8},
    {"Wall", 9},
    {"Aim Pistol Strait", 10},
    {"Sit in Car Right", 11},
    {"Sit in Car Left", 12},
    {"Hide", 13},
    {"Sniper Lay Down", 14},
    {"Con_1", 15},
    {"Con_2", 16},
    {"Con_3", 17},
};

const std::vector<ActorBehaviour::Entry> ActorBehaviour::movements = {
    {"Walk", 0},
    {"Targeting", 2},
    {"Scared", 3},
};

void ActorBehaviour::FixInitial() {
  // With an empty calm list the value stays negative, so a later call can still resolve it once
  // behaviours exist.
  if (initialAnimation >= 0 || calm.empty()) return;
  const auto* wait = dynamic_cast<const Wait*>(calm.front().get());
  initialAnimation = wait != nullptr ? wait->animation : 0.0f;
}

float ActorBehaviour::GetInitialAnimation() {
  if (initialAnimation < 0) FixInitial();
  return initialAnimation;
}

bool ActorBehaviour::Validate(const BehaviourList& list) const {
  return ValidateMessage(list).empty();
}

bool ActorBehaviour::HasArmedSpot() const {
  const EnemySpot* spot = GetGameObject()->GetComponent<EnemySpot>();
  return spot != nullptr && spot->HasGun();
}

std::string ActorBehaviour::ValidateMessage(const BehaviourList& list) const {
  if (list.empty()) return kListEmpty;
  for (const auto& entry : list) {
    // typeid needs the object itself to see its dynamic class. It matches ShootAtPlayer exactly,
    // so a class derived from it is not asked for a gun.
    BaseBehaviour& behaviour = *entry;
    if (!behaviour.IsValid()) return kNotSetUp;
    // Only the endless random fire needs the spot's own gun; the scripted sequences aim through
    // whatever weapon owner the actor has.
    if (typeid(behaviour) == typeid(ShootAtPlayer) && !HasArmedSpot()) return kMissingGun;
  }
  return {};
}
