/*
 * Registers the asset that lists the accessories telling targets apart.
 */
#include "world/DistinctAccessoriesData.h"

ENG_REGISTER(DistinctAccessoriesData);
