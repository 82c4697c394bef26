/*
 * Registers the component; its fields and their reflection are in the header.
 */
#include "meta/UIChestRoomTop.h"

ENG_REGISTER(UIChestRoomTop)
