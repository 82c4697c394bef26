/*
 * Registers the texture type; its accessors and reflection are inline.
 */
#include "anim/Texture.h"

ENG_REGISTER(eng::Texture);
