#include "player/SplittingProjectile.h"

ENG_REGISTER(SplittingProjectile);
