#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "player/IHittable.h"
#include "tween/Tween.h"
#include "world/Health.h"
#include "world/ShootingMode.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

class Character;
class Gun;
class PlayerCamera;
class UICrosshair;
enum class Cameras : int32_t;

// The shooter the player controls, one per level on the spot's "player" object next to its
// character, under the spot's PlayerCamera. It equips the gun of the level's mode, turns a trigger
// pull into a bullet through the crosshair, spends the magazine and reloads in real time, blends
// the body's look with the camera and takes the enemies' hits.
class Player : public eng::Behaviour, public IHittable {
  ENG_OBJECT(Player, eng::Behaviour)

 public:
  // The reload's progress, 0 to 1.
  static inline eng::Event<float> onReloadingProgress;

  // Built-in multiplier of the reload time, kept when the remote one is not above 0.
  static constexpr float kDefaultReloadTime = 1;

  // Health from the remote "player_health", the body, the camera, the gun; then announces itself
  // (GameEvents::onPlayerCreated). The range is not used.
  void Initialize(ShootingMode mode, SniperShootingRange range);
  // Equips the gun of the mode's category: the saved choice when it names a registered gun of that
  // category, else the first unlocked one in the registry's order, else the category's default
  // (unlocked first when it is not).
  void AddWeapon();
  // One bullet through the crosshair's point; later bullets of a burst (index above 0) are
  // jittered by the gun's inaccuracy. False while reloading.
  bool Shoot(const UICrosshair& crosshair, int bulletIndex);
  // The held gun is empty.
  bool IsReloading() const;
  // A special projectile went away: its bullet is spent once none is left in flight.
  void RemoveSpecialBullet();
  // The reload animation and the gun's reload sound.
  void ReloadAnimation();
  // Fills the magazine after `time` seconds of real time, telling onReloadingProgress.
  void ProgressReload(float time);
  // The body and the gun show in the third-person and bullet views only.
  void TogglePlayerModel(Cameras cam);
  void ToggleVisual(bool show);
  // The gun's reload stat times the remote "controls_reload_time".
  float GetReloadTime() const;

  Gun* CurrentGun() const { return _gun.Get(); }
  const ::Health& GetHealth() const { return _health; }
  ShootingMode Mode() const { return _mode; }
  bool UseControls() const { return _useControls; }
  void SetUseControls(bool use) { _useControls = use; }
  PlayerCamera* Cam() const { return _cam.Get(); }
  ::Character* GetCharacter() const { return _character.Get(); }

  // IHittable. The player takes no headshots; hits on a dead player change nothing.
  void OnHit(const ProjectileHitData& data) override;
  bool DestroysProjectile() override { return false; }
  eng::Transform* GetTarget() override;
  bool IgnoreMultiHitCheck() override { return false; }

  static void Reset();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnShoot(const eng::Vector3& direction);
  void CheckReload();
  eng::Camera* MainCamera();

  eng::Ref<::Character> _character;
  eng::Ref<PlayerCamera> _cam;
  eng::Ref<eng::Transform> _followTarget;
  eng::Vector2 _previousLook;
  ::Health _health;
  eng::Ref<Gun> _gun;
  ShootingMode _mode = ShootingMode::Sniper;
  eng::Ref<eng::Camera> _mainCam;
  bool _useControls = true;
  eng::Tween _reload;
};
