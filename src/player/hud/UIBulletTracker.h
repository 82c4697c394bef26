#pragma once

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"

class Gun;

// The base of the ammunition displays a crosshair carries: it follows one gun and redraws when
// enabled, after every shot and after every reload.
class UIBulletTracker : public eng::Behaviour {
  ENG_OBJECT(UIBulletTracker, eng::Behaviour)

 public:
  // By the crosshair's set-up: the gun's bullet count now is the display's full magazine.
  void SetGunToTrack(Gun* gun);

  virtual void UpdateBullets() = 0;
  virtual void Initialize() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The tracked gun's bullets now, and as a share of the full magazine (0 for an empty one, so a
  // gun without a magazine never shows a broken value).
  int Count() const;
  float Share() const;
  Gun* GetGun() const { return _gun.Get(); }
  int Max() const { return _max; }

 private:
  eng::Ref<Gun> _gun;
  int _max = 0;
  eng::ScopedConnection shot_;
  eng::ScopedConnection reloaded_;
};
