#pragma once

#include <string_view>

#include "anim/Animator.h"
#include "engine/AssetRef.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "math/Vector2.h"

class Gun;

// The hands of the first-person scope view, holding a copy of the player's gun on the layer that
// only the hands camera draws. They play the shot (hands animation, muzzle flash, a shell that
// drops into the world) and sway as the view is dragged. A crosshair owns them: it hands them
// its gun and tells them of every shot.
class FirstPersonHands : public eng::Behaviour {
  ENG_OBJECT(FirstPersonHands, eng::Behaviour)

 public:
  static constexpr std::string_view kShoot = "Shoot";
  static constexpr std::string_view kXPan = "X_Pan";
  static constexpr std::string_view kYPan = "Y_Pan";
  // The layer the hands camera draws, and the one the main camera shows a dropped shell on.
  static constexpr std::string_view kHandsLayer = "60Fov";
  static constexpr std::string_view kWorldLayer = "Environment";
  static constexpr float kMuzzleLife = 0.3f;
  // Unscaled seconds a shell stays in the hands' view before it falls into the world.
  static constexpr float kShellToWorld = 0.5f;
  static constexpr float kShellLife = 10;

  // The hands' animator (its first animator, self included, plays the shot).
  eng::Ref<eng::Animator> animator;
  // The copy's own animator; found in the copy for the SciFiLauncher.
  eng::Ref<eng::Animator> gunAnimator;
  eng::AssetRef<eng::Template> muzzle;
  eng::AssetRef<eng::Template> shell;
  // Where the copy is mounted.
  eng::Ref<eng::Transform> gunSpot;

  // Mounts a fresh copy of `gun`'s model (its saved attachments and skin) under gunSpot, on the
  // hands layer, casting and receiving no shadows. Null, or a gun without data, leaves the spot
  // empty.
  virtual void SetGun(Gun* gun);
  // The shot: the hands' "Shoot" trigger, a muzzle flash at the copy's muzzle and a shell from
  // its shell-eject point, pushed out to the right.
  virtual void PlayShoot();
  // The sway, from a one-finger drag (MovementControls::onScrolling); `amount` is not used.
  void SideScrolling(float amount, eng::Vector2 delta);

  Gun* GetCurrentGun() const { return _currentGun.Get(); }
  Gun* GetGun() const { return _gun.Get(); }
  float XPan() const { return _xPan; }
  float YPan() const { return _yPan; }

  static void Reflect(eng::TypeBuilder<FirstPersonHands>& t) {
    t.Field("animator", &FirstPersonHands::animator)
        .Field("gunAnimator", &FirstPersonHands::gunAnimator)
        .Field("muzzle", &FirstPersonHands::muzzle)
        .Field("shell", &FirstPersonHands::shell)
        .Field("gunSpot", &FirstPersonHands::gunSpot);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Ref<Gun> _gun;
  eng::Ref<Gun> _currentGun;
  float _xPan = 0;
  float _yPan = 0;
  eng::ScopedConnection scrolling_;
};
