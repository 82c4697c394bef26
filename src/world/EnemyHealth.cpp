#include "world/EnemyHealth.h"

ENG_REGISTER(EnemyHealth)

void EnemyHealth::Check(Actor&) {}
