#pragma once

#include "engine/Reflection.h"

// Player flags inside the saved game: skin progress and the one-time announcements.
struct PlayerSave {
  // Percent progress toward the next normal and epic skin.
  int skin_unlock_progress = 0;
  int skin_epic_unlock_progress = 0;
  bool assault_type_unlocked = false;
  bool explosive_type_unlocked = false;
  bool no_ads_offer_displayed = false;

  bool operator==(const PlayerSave&) const = default;

  static void Reflect(eng::TypeBuilder<PlayerSave>& t) {
    t.Field("skin_unlock_progress", &PlayerSave::skin_unlock_progress)
        .Field("skin_epic_unlock_progress", &PlayerSave::skin_epic_unlock_progress)
        .Field("assault_type_unlocked", &PlayerSave::assault_type_unlocked)
        .Field("explosive_type_unlocked", &PlayerSave::explosive_type_unlocked)
        .Field("no_ads_offer_displayed", &PlayerSave::no_ads_offer_displayed);
  }
};
