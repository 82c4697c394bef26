/*
 * Registers the mesh type; its accessors and reflection are inline.
 */
#include "anim/Mesh.h"

ENG_REGISTER(eng::Mesh);
