/*
 * Registers the popup holder with the engine; it adds no logic.
 */
#include "meta/UIGemChestRoomTopUI.h"

ENG_REGISTER(UIGemChestRoomTopUI)
