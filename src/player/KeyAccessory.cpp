/*
 * Tells the base pickup which currency, saved count, cooldown and configured wait keys use.
 */
#include "player/KeyAccessory.h"

#include "monetization/TelvKit.h"

ENG_REGISTER(KeyAccessory);

PickupAccessory::Counting KeyAccessory::Describe() const {
  return {UICurrencies::Types::Keys, 1.5f, &SaveData::keys, &Cooldowns::key_spawn_cooldown,
          TelvKit::gameConfig().gameplay_key_cooldown};
}
