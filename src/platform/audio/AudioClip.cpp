/*
 * Registers the clip type; its length accessor is inline.
 */
#include "audio/AudioClip.h"

ENG_REGISTER(eng::AudioClip);
