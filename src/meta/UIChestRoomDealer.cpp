/*
 * Registers the dealer type; its two event forwarders are inline.
 */
#include "meta/UIChestRoomDealer.h"

ENG_REGISTER(UIChestRoomDealer)
