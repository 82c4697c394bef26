#pragma once

#include <vector>

#include "input/Finger.h"
#include "math/Vector2.h"

class Gun;

// Decides from the fingers and from whether shooting is allowed when a trigger pull goes to the
// controls (Controls::TryToShoot). A plain object the controls own, fed once a frame.
class ShootControls {
 public:
  virtual ~ShootControls() = default;

  // The hold needed before a shot, in seconds.
  virtual void SetShootDelay(Gun* gun, float delay);
  // `canShoot`: the controls allow shooting and the focus is Focused or Return. `center` (the
  // crosshair's point) is not used.
  virtual void Update(float deltaTime, const std::vector<eng::Finger>& fingers,
                      const eng::Vector2& center, bool canShoot) = 0;

  float Delay() const { return _delay; }
  float DelayProgress() const { return _delayProgress; }

 protected:
  void Reset();
  bool IsAfteDelay() const { return _delay <= _delayProgress; }
  // Builds the hold up by `delta` unless it is already long enough; whether it is now.
  bool UpdateDelay(float delta);
  // False while time stands still or shooting is not allowed (the hold then starts over).
  bool Allowed(bool canShoot);
  // Hands a trigger pull to the scene's controls.
  static void Fire();

  float _delay = 0.2f;
  float _delayProgress = 0;
  bool _holding = false;
};
