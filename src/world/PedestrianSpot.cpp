/*
 * Builds a civilian in order: the object, its character, the Pedestrian component, then
 * UpdateActor.
 */
#include "world/PedestrianSpot.h"

#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "world/Pedestrian.h"

ENG_REGISTER(PedestrianSpot)

void PedestrianSpot::Initialize(AIDirector*, const World::LevelInfo&) {
  eng::GameObject* obj =
      Utilities::CreateEmptyObject("Pedestrian", GetTransform(), false, "Hittable");
  // Without a character, the last two steps are left out.
  if (AddCharacter(*obj, "Pedestrian") == nullptr) return;
  obj->AddComponent<Pedestrian>();
  UpdateActor(*obj);
}
