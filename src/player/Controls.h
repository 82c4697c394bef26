#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "input/Finger.h"
#include "math/Rect.h"
#include "math/Vector3.h"
#include "player/UICrosshair.h"
#include "player/UIGameplay.h"
#include "tween/Tween.h"
#include "world/ObjectivesStatus.h"

struct CameraConfig;
class CinemaCameraController;
class Gun;
class MovementControls;
class Player;
class Projectile;
class UIControls;
class ShootControls;
class World;

// Where the scope and the trigger stand. The on-screen controls show it.
enum class Focus : int32_t {
  // Not zoomed, no finger.
  Default = 0,
  // A finger is down, the scope is not raised.
  Unfocused = 1,
  // The scope is raised and shooting is allowed.
  Focused = 2,
  // A shot was just fired: no shooting for the gun's fire-rate delay.
  Hold = 3,
  // The delay is over; the scope stays up for a grace period.
  Return = 4,
  // The shot was refused or the player cancelled.
  Cancel = 5,
};

// The in-level input of the gameplay scene (The::Controls). Each frame the game flow hands it the
// frame time; it reads the fingers (those that started over the interface and those outside the
// safe area left out), feeds the fire input and the look controller, and runs the focus machine
// that zooms the scope in and out and decides when a shot may leave. The first accepted focus
// change starts the game (GameEvents::onGameReady). A trigger pull fires the gun's bullets of one
// pull through Player::Shoot and holds the focus for the gun's fire-rate delay.
class Controls : public eng::Behaviour {
  ENG_OBJECT(Controls, eng::Behaviour)

 public:
  enum class State : int32_t { Inactive = 0, Active = 1, Lose = 2, Win = 3 };

  // Raised by the player for every bullet, with its direction.
  static inline eng::Event<eng::Vector3> onShoot;

  // Set in the scene.
  eng::Ref<CinemaCameraController> camController;
  // The gameplay screen: it lets the game start and holds the crosshairs and the on-screen
  // controls overlay.
  eng::Ref<UIGameplay> uiGameplay;

  Controls();
  ~Controls() override;

  void SetPlayer(Player* player);
  // The level has loaded: the spot's camera settings (limits put in order), the controllers.
  void Initialize(World* world);
  // Each frame that has a player.
  void GameUpdate(float delta);
  // A win zooms out a second (real time) later; a loss stops the camera and the focus handling.
  void GameOver(bool won);
  // The start-target button: the scope rises when shooting is allowed, else a finger waits for it.
  void OnFocus();
  // The cancel button.
  void Cancel();
  void SetFocus(Focus focus);
  // One trigger pull: the gun's bullets of a pull, 0.1 s (real time) apart.
  void TryToShoot();
  // A player that is not reloading, and no special projectile in flight.
  bool CanShoot() const;
  bool IsProjectileActive() const { return !_specialProjectiles.empty(); }
  void AddProjectile(Projectile* projectile);
  void RemoveProjectile(Projectile* projectile);
  float GetZoomTime() const;
  // The zoom time and the current gun's hold-camera delay.
  float GetZoomOutTime() const;
  // The crosshair of the live view; null when there is none.
  UICrosshair* GetCrosshair() const;

  Focus GetFocus() const { return _focus; }
  State GetState() const { return _state; }
  bool GameBegan() const { return _gameBegan; }
  bool WantsToFocus() const { return _wantsToFocus; }
  MovementControls* Moving() const { return _moving.get(); }
  ShootControls* Shooting() const { return _shooting.get(); }
  // The fingers the controls act on this frame.
  std::vector<eng::Finger> GetFingers() const;

  static void Reflect(eng::TypeBuilder<Controls>& t) {
    t.Field("camController", &Controls::camController).Field("uiGameplay", &Controls::uiGameplay);
  }

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CreateControls();
  // The focus rules of a frame, each reading the focus as the one before left it.
  void ApplyFocusRules(int n, bool can, float delta);
  void OnFocusChanged(Focus focus);
  // The overlay shows the focus, whether shooting is allowed and the player's mode.
  void UpdateControlsUI();
  UIControls* Overlay() const;
  void Zoom(float from, float to, float duration);
  float GetTargetFov() const;
  void ActualShoot(bool final, int bulletIndex);
  void GameReady();
  void OnGameEnd(ObjectivesStatus status, const ObjectivesStatusData& data);
  void OnWeaponChanged(Gun* gun);
  Gun* CurrentGun() const;

  std::vector<eng::Ref<Projectile>> _specialProjectiles;
  std::shared_ptr<CameraConfig> _config;
  Focus _focus = Focus::Default;
  std::unique_ptr<MovementControls> _moving;
  std::unique_ptr<ShootControls> _shooting;
  eng::Tween _zoom;
  State _state = State::Inactive;
  eng::Ref<Player> _player;
  bool _focusing = false;
  bool _unfocusing = false;
  bool _wantsToFocus = false;
  float _returnDelay = 0;
  eng::Rect _area;
  bool _gameBegan = false;
  eng::ScopedConnection gameReady_;
  eng::ScopedConnection gameEnd_;
  eng::ScopedConnection weaponChanged_;
};
