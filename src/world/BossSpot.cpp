/*
 * Creates the boss of a level through the enemy spot's own creation steps, supplying the design
 * and the Boss component, and announces it once it exists.
 */
#include "world/BossSpot.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "world/ActorDesigner.h"
#include "world/Boss.h"
#include "world/Character.h"

ENG_REGISTER(BossSpot)

void BossSpot::Initialize(AIDirector*, const World::LevelInfo&) {
  // Without an enemy there is nothing to announce.
  if (Enemy* boss = CreateEnemy("Boss")) Announce(*boss);
}

void BossSpot::DressAs(Character& character, const ActorDesigner& designer) const {
  character.UpdateCharacter(designer.designB);
}

Enemy* BossSpot::AddEnemy(Character& character, eng::GameObject& obj) {
  auto* boss = obj.AddComponent<Boss>();
  if (!HasGun()) eng::Log::Error("Boss has no weapon");
  Equip(*boss, character);
  return boss;
}
