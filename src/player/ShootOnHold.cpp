#include "player/ShootOnHold.h"

#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"

namespace {

float InitialDelay() {
  return TelvKit::gameConfig().gameplay_assault_shoot_delay;
}

}  // namespace

ShootOnHold::ShootOnHold() : _initialDelay(InitialDelay()) {}

void ShootOnHold::Update(float deltaTime, const std::vector<eng::Finger>& fingers,
                         const eng::Vector2&, bool canShoot) {
  if (!Allowed(canShoot)) return;
  if (fingers.empty()) {
    Reset();
    _initialDelay = InitialDelay();
    return;
  }
  if (_initialDelay > 0) _initialDelay -= deltaTime;
  if (_initialDelay > 0) return;
  // The hold is not reset by a shot: the controls' Hold makes canShoot false, which resets it.
  if (UpdateDelay(deltaTime)) Fire();
}
