#pragma once

#include "player/PickupAccessory.h"

// The phone an enemy carries for the player: a phone for the gem chest room, and a wait of
// "epic_chest_room_phone_cooldown" levels before the next phone is handed out.
class PhoneAccessory : public PickupAccessory {
  ENG_OBJECT(PhoneAccessory, PickupAccessory)

 protected:
  Counting Describe() const override;
};
