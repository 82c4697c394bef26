#include "player/GunData.h"

ENG_REGISTER(GunData);
