#pragma once

#include "core/save/SaveData.h"
#include "core/ui/UICurrencies.h"
#include "engine/AssetRef.h"
#include "engine/Template.h"
#include "player/Accessory.h"

// An accessory the player collects by bringing its carrier down (a key, a phone). The moment the
// carrier's ragdoll switches on it is counted, however the carrier died and whether or not it
// falls: its spawn cooldown restarts, one icon flies from it to its counter in the currency bar,
// the save counts one more (written with the next save), and the object goes a moment later.
class PickupAccessory : public Accessory {
  ENG_OBJECT(PickupAccessory, Accessory)

 public:
  // Shown for a second where the icon lands, on the interface.
  eng::AssetRef<eng::Template> finalEffect;

  void OnDrop() override;

  static void Reflect(eng::TypeBuilder<PickupAccessory>& t) {
    t.Field("finalEffect", &PickupAccessory::finalEffect);
  }

 protected:
  // What one pick-up counts into the save and how its icon flies.
  struct Counting {
    UICurrencies::Types currency = UICurrencies::Types::Keys;
    float iconScale = 1;
    int SaveData::*count = nullptr;
    int Cooldowns::*cooldown = nullptr;
    // The cooldown's new value, in levels.
    int cooldownLevels = 0;
  };

  virtual Counting Describe() const = 0;

 private:
  void FlyIcon(const Counting& counting) const;
};
