#pragma once

#include "player/ShootControls.h"

// Sniper and explosive guns: lifting the finger fires once it was held for the delay while
// shooting was allowed; a quick tap fires nothing.
class ShootOnReleaseControls : public ShootControls {
 public:
  // The remote "controls_shoot_delay" when it is above 0, else `delay`; the hold starts over.
  void SetShootDelay(Gun* gun, float delay) override;
  void Update(float deltaTime, const std::vector<eng::Finger>& fingers, const eng::Vector2& center,
              bool canShoot) override;

 private:
  void Release();
};
