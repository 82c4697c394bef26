/*
 * Registers the component type with the engine through its macro.
 */
#include "monetization/TelvKitBehaviour.h"

ENG_REGISTER(TelvKitBehaviour);
