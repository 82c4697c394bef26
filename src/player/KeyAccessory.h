#pragma once

#include "player/PickupAccessory.h"

// The key an enemy carries for the player: a key for the chest room, and a wait of
// "gameplay_key_cooldown" levels before the next key is handed out.
class KeyAccessory : public PickupAccessory {
  ENG_OBJECT(KeyAccessory, PickupAccessory)

 protected:
  Counting Describe() const override;
};
