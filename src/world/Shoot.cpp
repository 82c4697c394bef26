/*
 * Registers the scripted volley for spot targets and for hittable targets.
 */
#include "world/Shoot.h"

ENG_REGISTER(Shoot<Spot>)
ENG_REGISTER(Shoot<IHittable>)
