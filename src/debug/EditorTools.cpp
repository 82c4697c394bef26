/*
 * Spawns test enemies at exits of the level. AddPeeps checks for exits and a template first, then
 * creates, places and dresses each body before adding the Enemy component. The overload with a
 * count stores it in peepsToAdd and runs the same path, so the count stays for later calls.
 */
#include "debug/EditorTools.h"

#include <vector>

#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/POIPoints.h"

ENG_REGISTER(EditorTools)

void EditorTools::Reflect(eng::TypeBuilder<EditorTools>& t) {
  // AddPeeps is overloaded, so the cast picks the version without parameters.
  t.Field("peepsToAdd", &EditorTools::peepsToAdd)
      .Method("AddPeeps", static_cast<void (EditorTools::*)()>(&EditorTools::AddPeeps));
}

void EditorTools::AddPeeps() {
  POIPoints* poi = GetComponentInChildren<POIPoints>();
  const std::vector<eng::Vector3> exits =
      poi != nullptr ? poi->GetExits() : std::vector<eng::Vector3>{};
  // A list with entries also proves that poi is not null, which the loop relies on.
  if (exits.empty()) {
    eng::Log::Error("EditorTools: the level has no exit to add people at");
    return;
  }
  const GameResources* resources = The::Resources.Get();
  const eng::Template* original = resources != nullptr ? resources->character.Get() : nullptr;
  if (original == nullptr) {
    eng::Log::Error("EditorTools: the registry has no character template");
    return;
  }
  for (int i = 0; i < peepsToAdd; ++i) {
    const eng::Vector3& exit = exits[eng::Random::Range(0, static_cast<int>(exits.size()))];
    eng::GameObject* body = Utilities::CreateObject(original, poi->GetTransform(), false, "Enemy");
    // A failed creation uses up its turn, so fewer than peepsToAdd enemies may appear.
    if (body == nullptr) continue;
    body->GetTransform()->SetPosition(exit);
    if (auto* character = body->GetComponent<Character>())
      character->UpdateCharacter(resources->defaultActor);
    body->AddComponent<Enemy>();
  }
}

void EditorTools::AddPeeps(int count) {
  peepsToAdd = count;
  AddPeeps();
}
