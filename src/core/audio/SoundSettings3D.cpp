/*
 * Registers the 3D sound settings asset type with the engine.
 */
#include "core/audio/SoundSettings3D.h"

ENG_REGISTER(SoundSettings3D);
