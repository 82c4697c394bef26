/*
 * Recomputes a health condition at each check, so healing can unset it again.
 */
#include "world/EnemyHealth.h"

#include "world/Humanoid.h"

ENG_REGISTER(EnemyHealth)

void EnemyHealth::Check(Actor& actor) {
  const auto* humanoid = dynamic_cast<const Humanoid*>(&actor);
  if (humanoid == nullptr) return;
  completed = humanoid->GetHealth().Percentage() <= required;
}
