/*
 * Registers the components that say how a character looks, the base included.
 */
#include "world/CharacterDesigner.h"

#include "world/ActorDesigner.h"
#include "world/EnemyDesigner.h"

ENG_REGISTER(CharacterDesigner)
ENG_REGISTER(ActorDesigner)
ENG_REGISTER(EnemyDesigner)
