/*
 * Supplies the phone's currency, save counter and cooldown to the shared pick-up steps in
 * PickupAccessory.
 */
#include "player/PhoneAccessory.h"

#include "monetization/TelvKit.h"

ENG_REGISTER(PhoneAccessory);

PickupAccessory::Counting PhoneAccessory::Describe() const {
  return {UICurrencies::Types::Phone, 1, &SaveData::phones, &Cooldowns::phone_cooldown,
          TelvKit::gameConfig().epic_chest_room_phone_cooldown};
}
