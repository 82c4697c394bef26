#pragma once

#include "player/ShootControls.h"

// Assault guns: a held finger fires once the initial wait and the hold have passed, again each
// time the controls allow shooting and the hold has built up anew.
class ShootOnHold : public ShootControls {
 public:
  // The initial wait from the remote "gameplay_assault_shoot_delay".
  ShootOnHold();

  void Update(float deltaTime, const std::vector<eng::Finger>& fingers, const eng::Vector2& center,
              bool canShoot) override;

 private:
  float _initialDelay = 0;
};
