/*
 * Registers GoTo for its two target types, transform and position.
 */
#include "world/GoTo.h"

ENG_REGISTER(GoTo<eng::Transform>)
ENG_REGISTER(GoTo<eng::Vector3>)
