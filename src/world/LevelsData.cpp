#include "world/LevelsData.h"

ENG_REGISTER(LevelsData);
