#pragma once

#include <string_view>

#include "engine/Reflection.h"
#include "world/Humanoid.h"
#include "world/Spot.h"

namespace eng {
class GameObject;
}  // namespace eng

class ActorDesigner;
class Character;

// A spot that creates a person the AI drives. The spot's ActorDesigner (or EnemyDesigner) says how
// the person looks, its ActorBehaviour holds the behaviour lists; the fields below tune the actor.
class ActorSpot : public Spot {
  ENG_OBJECT(ActorSpot, Spot)

 public:
  // Give the actor a health of `health` instead of its kind's own (a boss scales it).
  bool overrideHealth = false;
  int health = 100;
  ExtraDetails extra;
  // The walking speed, the animator's playback speed and the walk style ("Move_Type": "Walk" 0,
  // "Targeting" 2, "Scared" 3).
  float speed = 1;
  float animationSpeed = 1;
  float walkAnimation = 0;

  // A plain actor spot creates nothing.
  void Initialize(AIDirector* director, const World::LevelInfo& info) override;
  // The registry's character template under `obj` on that layer, dressed by the spot's designer
  // when it is predefined (DressAs), else with the registry's default actor. Null, logged, when
  // the registry has no character template.
  Character* AddCharacter(eng::GameObject& obj, std::string_view layerName) const;
  // The actor on `obj` takes the spot's behaviour lists, extras, health and speeds.
  void UpdateActor(eng::GameObject& obj) const;

  static void Reflect(eng::TypeBuilder<ActorSpot>& t) {
    t.Field("overrideHealth", &ActorSpot::overrideHealth)
        .Field("health", &ActorSpot::health)
        .Field("extra", &ActorSpot::extra)
        .Field("speed", &ActorSpot::speed)
        .Field("animationSpeed", &ActorSpot::animationSpeed)
        .Field("walkAnimation", &ActorSpot::walkAnimation)
        .Rule("an override health is at least 1",
              [](const ActorSpot& s) { return !s.overrideHealth || s.health >= 1; });
  }

 protected:
  // The designer's own design (a boss spot wears the boss design).
  virtual void DressAs(Character& character, const ActorDesigner& designer) const;
};
