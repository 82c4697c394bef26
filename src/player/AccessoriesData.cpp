/*
 * Registers the asset class with the engine; Reflect lists its fields.
 */
#include "player/AccessoriesData.h"

ENG_REGISTER(AccessoriesData);
