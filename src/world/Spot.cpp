/*
 * Registers the abstract spot type whose placing its derived types supply.
 */
#include "world/Spot.h"

ENG_REGISTER(Spot)
