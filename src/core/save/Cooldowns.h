#pragma once

#include "engine/Reflection.h"
#include "engine/SerializableMap.h"
#include "player/Gun.h"

// The saved game's pacing counters: offers, upgrade-screen visits, spawns of keys, phones and
// drones, new levels and skin unlocks. Counters that start at -1 have not started yet.
struct Cooldowns {
  // The next skin to unlock, per gun.
  using SkinUnlockIndex = eng::SerializableMap<Gun::Type, int>;

  int upgrades_buyable = 0;
  int upgrades_ads = 0;
  int upgrades_visits = 0;
  int upgrades_cooldown = 0;
  int new_level_cooldown = 0;
  int sniper_variation_cooldown = 0;
  int skin_unlock_index = 0;
  int skin_epic_unlock_index = 0;
  int upgrades_offer_cooldown = 0;
  int upgrades_visit_for_config = 0;
  int no_ads_offer_cooldown = -1;
  int key_spawn_cooldown = 0;
  int chest_room_visits = 0;
  int cash_offer_cooldown = 0;
  int drone_cooldown = -1;
  int phone_cooldown = -1;
  SkinUnlockIndex skin_unlock_indexes;
  SkinUnlockIndex epic_skin_unlock_indexes;

  // The gun's entry in epic_skin_unlock_indexes (epic) or skin_unlock_indexes, added as 0 when
  // missing; the entry itself, valid until another gun's entry is added.
  int& GetSkinUnlockIndex(Gun::Type gun, bool epic);

  bool operator==(const Cooldowns&) const = default;

  static void Reflect(eng::TypeBuilder<Cooldowns>& t) {
    t.Field("upgrades_buyable", &Cooldowns::upgrades_buyable)
        .Field("upgrades_ads", &Cooldowns::upgrades_ads)
        .Field("upgrades_visits", &Cooldowns::upgrades_visits)
        .Field("upgrades_cooldown", &Cooldowns::upgrades_cooldown)
        .Field("new_level_cooldown", &Cooldowns::new_level_cooldown)
        .Field("sniper_variation_cooldown", &Cooldowns::sniper_variation_cooldown)
        .Field("skin_unlock_index", &Cooldowns::skin_unlock_index)
        .Field("skin_epic_unlock_index", &Cooldowns::skin_epic_unlock_index)
        .Field("upgrades_offer_cooldown", &Cooldowns::upgrades_offer_cooldown)
        .Field("upgrades_visit_for_config", &Cooldowns::upgrades_visit_for_config)
        .Field("no_ads_offer_cooldown", &Cooldowns::no_ads_offer_cooldown)
        .Field("key_spawn_cooldown", &Cooldowns::key_spawn_cooldown)
        .Field("chest_room_visits", &Cooldowns::chest_room_visits)
        .Field("cash_offer_cooldown", &Cooldowns::cash_offer_cooldown)
        .Field("drone_cooldown", &Cooldowns::drone_cooldown)
        .Field("phone_cooldown", &Cooldowns::phone_cooldown)
        .Field("skin_unlock_indexes", &Cooldowns::skin_unlock_indexes)
        .Field("epic_skin_unlock_indexes", &Cooldowns::epic_skin_unlock_indexes);
  }
};
