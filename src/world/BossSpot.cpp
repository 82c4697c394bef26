#include "world/BossSpot.h"

#include "core/GameResources.h"
#include "core/The.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "world/ActorDesigner.h"
#include "world/Boss.h"
#include "world/Character.h"

ENG_REGISTER(BossSpot)

void BossSpot::Initialize(AIDirector*, const World::LevelInfo&) {
  if (Enemy* boss = CreateEnemy("Boss")) Announce(*boss);
}

Character* BossSpot::AddCharacter(eng::GameObject& obj, std::string_view layerName) {
  Character* character = CreateCharacter(obj, layerName);
  if (character == nullptr) return nullptr;
  const ActorDesigner* designer = GetComponent<ActorDesigner>();
  if (designer != nullptr && designer->predefined) {
    character->UpdateCharacter(designer->designB);
  } else {
    character->UpdateCharacter(The::Resources->defaultActor);
  }
  return character;
}

Enemy* BossSpot::AddEnemy(Character& character, eng::GameObject& obj) {
  auto* boss = obj.AddComponent<Boss>();
  if (!HasGun()) eng::Log::Error("Boss has no weapon");
  Equip(*boss, character);
  return boss;
}
