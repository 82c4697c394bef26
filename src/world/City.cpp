/*
 * Registers the playable-area component, whose fields and defaults are in the header.
 */
#include "world/City.h"

ENG_REGISTER(City)
