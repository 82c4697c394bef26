#pragma once

#include "world/EnemySpot.h"

// The spot of a boss level's boss: an enemy spot that dresses its person with the designer's boss
// design and creates a Boss, which has no distinct feature and no protective bonus. A boss
// should be armed: an unarmed one is logged ("Boss has no weapon") and created all the same.
class BossSpot : public EnemySpot {
  ENG_OBJECT(BossSpot, EnemySpot)

 public:
  void Initialize(AIDirector* director, const World::LevelInfo& info) override;
  Enemy* AddEnemy(Character& character, eng::GameObject& obj) override;

 protected:
  void DressAs(Character& character, const ActorDesigner& designer) const override;
};
