/*
 * Fills a new object with one range for each stat except Invalid.
 */
#include "meta/UpgradesMinMax.h"

// Reload speed, stability, fire rate and zoom-in speed run downwards (reload from 3.5 to 1), so
// code that reads a range must not assume min < max.
UpgradesMinMax::UpgradesMinMax()
    : minMax{
          {Upgrade::Type::Damage, 0.0f, 200.0f},     {Upgrade::Type::Ammo, 0.0f, 50.0f},
          {Upgrade::Type::RealoadSpeed, 3.5f, 1.0f}, {Upgrade::Type::Stability, 3.0f, 0.25f},
          {Upgrade::Type::FireRate, 0.85f, 0.05f},   {Upgrade::Type::ZoomInSpeed, 0.5f, 0.1f},
          {Upgrade::Type::Silencer, 1.0f, 6.0f},
      } {}
