/*
 * Counts how long a finger is held while shooting is allowed and, on the first frame without
 * fingers, fires if the hold had reached the delay.
 */
#include "player/ShootOnReleaseControls.h"

#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"

void ShootOnReleaseControls::SetShootDelay(Gun*, float delay) {
  const float remote = TelvKit::gameConfig().controls_shoot_delay;
  _delay = remote > 0 ? remote : delay;
  Reset();
}

void ShootOnReleaseControls::Update(float deltaTime, const std::vector<eng::Finger>& fingers,
                                    const eng::Vector2&, bool canShoot) {
  if (!Allowed(canShoot)) return;
  if (fingers.empty()) {
    Release();
    return;
  }
  _holding = true;
  if (_delayProgress < _delay) _delayProgress += deltaTime;
}

void ShootOnReleaseControls::Release() {
  // Decided before Reset, which starts the hold over.
  const bool fire = _holding && IsAfteDelay();
  Reset();
  if (fire) Fire();
}
