/*
 * Makes SoundSettings3D known to the engine through its registration macro.
 */
#include "core/SoundSettings3D.h"

ENG_REGISTER(SoundSettings3D);
