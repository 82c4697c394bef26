/*
 * Creates and tunes the person of a spot. AddCharacter makes the body from the registry's template
 * and dresses it, with DressAs as the step a derived spot can replace. UpdateActor hands the
 * spot's behaviour lists and tuning fields to the Actor on the given object.
 */
#include "world/ActorSpot.h"

#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "world/Actor.h"
#include "world/ActorBehaviour.h"
#include "world/ActorDesigner.h"
#include "world/Character.h"

ENG_REGISTER(ActorSpot)

void ActorSpot::Initialize(AIDirector*, const World::LevelInfo&) {}

Character* ActorSpot::AddCharacter(eng::GameObject& obj, std::string_view layerName) const {
  const GameResources* resources = The::Resources.Get();
  const eng::Template* original = resources != nullptr ? resources->character.Get() : nullptr;
  if (original == nullptr) {
    eng::Log::Error("Spot {}: the registry has no character template, nobody is created there",
                    GetGameObject()->Name());
    return nullptr;
  }
  eng::GameObject* body = Utilities::CreateObject(original, obj.GetTransform(), false, layerName);
  auto* character = body != nullptr ? body->GetComponent<Character>() : nullptr;
  // A body that was not created, or that carries no Character, also gives null, so callers must
  // check the result.
  if (character == nullptr) return nullptr;
  const ActorDesigner* designer = GetComponent<ActorDesigner>();
  if (designer != nullptr && designer->predefined) {
    DressAs(*character, *designer);
  } else {
    // resources cannot be null here, because a non-null template was read from it above.
    character->UpdateCharacter(resources->defaultActor);
  }
  return character;
}

void ActorSpot::DressAs(Character& character, const ActorDesigner& designer) const {
  character.UpdateCharacter(designer.design);
}

void ActorSpot::UpdateActor(eng::GameObject& obj) const {
  Actor* actor = obj.GetComponent<Actor>();
  if (actor == nullptr) return;
  actor->SetBehaviours(GetComponent<ActorBehaviour>());
  // Extras and health exist only on a Humanoid; any other actor skips them but still takes the
  // speeds below.
  if (auto* humanoid = dynamic_cast<Humanoid*>(actor)) {
    humanoid->SetExtras(extra);
    if (overrideHealth) humanoid->SetHealth(::Health(health));
  }
  actor->SetDefaultSpeed(speed);
  if (Character* character = actor->GetCharacter()) character->SetAnimationSpeed(animationSpeed);
  actor->SetMoveType(walkAnimation);
}
