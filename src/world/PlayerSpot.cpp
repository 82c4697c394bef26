/*
 * Builds the player in layers: an empty object at the spot, the character body below it in the
 * default outfit, the Player component on the outer object, and the effect catcher beside the
 * body.
 */
#include "world/PlayerSpot.h"

#include "core/GameResources.h"
#include "core/The.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "player/Player.h"
#include "world/Character.h"

ENG_REGISTER(PlayerSpot)

void PlayerSpot::Initialize(AIDirector*, const World::LevelInfo& info) {
  const GameResources* resources = The::Resources.Get();
  const eng::Template* body = resources != nullptr ? resources->character.Get() : nullptr;
  // Tested before anything is created, so a failure leaves no half-built player; past this point
  // resources is known to be set.
  if (body == nullptr) {
    eng::Log::Error("Player spot {}: the registry has no character template, there is no player",
                    GetGameObject()->Name());
    return;
  }
  eng::GameObject* obj = Utilities::CreateEmptyObject("player", GetTransform(), false, "Player");
  eng::GameObject* made = Utilities::CreateObject(body, obj->GetTransform(), false, "Player");
  if (auto* character = made->GetComponent<Character>())
    character->UpdateCharacter(resources->defaultOutfit);
  obj->AddComponent<Player>()->Initialize(info.mode, info.range);
  Utilities::CreateObject(resources->sfxCatcher.Get(), obj->GetTransform(), false, "");
}
