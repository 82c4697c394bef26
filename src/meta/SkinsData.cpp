/*
 * Registers the asset type that holds a gun's skin textures.
 */
#include "meta/SkinsData.h"

ENG_REGISTER(SkinsData);
