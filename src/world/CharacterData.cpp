/*
 * Registers the character looks asset and its actor, boss and outfit data types with the engine.
 */
#include "world/CharacterData.h"

#include "world/ActorCharacterData.h"
#include "world/BossCharacterData.h"
#include "world/OutfitCharacterData.h"

ENG_REGISTER(CharacterData);
ENG_REGISTER(ActorCharacterData);
ENG_REGISTER(BossCharacterData);
ENG_REGISTER(OutfitCharacterData);
