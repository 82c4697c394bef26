/*
 * Turns finger input into aiming, zoom and shots through a state machine over Focus. GameUpdate
 * feeds the fingers to the fire and movement inputs, then ApplyFocusRules moves the focus;
 * SetFocus stores it and OnFocusChanged starts the matching zoom, whose tween drives
 * CinemaCameraController::ToFov. A shot runs from TryToShoot to ActualShoot, which holds the focus
 * for the gun's fire delay and then hands it to Return. SetPlayer and Initialize may come in
 * either order, as CreateControls builds just what is still missing.
 */
#include "player/Controls.h"

#include <algorithm>
#include <utility>

#include "camera/InputAxis.h"
#include "core/GameEvents.h"
#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/ui/UI.h"
#include "core/ui/UIController.h"
#include "core/util/MiscExtensions.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "input/Touch.h"
#include "player/CameraConfig.h"
#include "player/CinemaCameraController.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/MovementControls.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "player/ShootOnHold.h"
#include "player/ShootOnReleaseControls.h"
#include "player/SphericalCamera.h"
#include "player/UICrosshair.h"
#include "player/UIGameplay.h"
#include "player/hud/UIControls.h"
#include "tween/Tweens.h"
#include "world/World.h"

ENG_REGISTER(Controls)

namespace {

const bool kControlsReset = (eng::ResetRegistry::Add(&Controls::Reset), true);

constexpr float kQuickZoom = 0.2f;
constexpr float kAutomaticFov = 49;
constexpr float kBurstSpacing = 0.1f;
constexpr float kReturnDelay = 0.5f;
constexpr float kWinZoomOutDelay = 1;

// Hold and Return are left out, so the scope stays zoomed in through the fire delay and the short
// wait after it.
bool ZoomsOut(Focus focus) {
  return focus == Focus::Default || focus == Focus::Unfocused || focus == Focus::Cancel;
}

// A spot authored with a minimum above its maximum would leave the camera's clamp without a range.
void SortLimits(CameraConfig& config) {
  if (config.min.x > config.max.x) std::swap(config.min.x, config.max.x);
  if (config.min.y > config.max.y) std::swap(config.min.y, config.max.y);
}

}  // namespace

Controls::Controls() = default;
Controls::~Controls() = default;

void Controls::Reset() {
  onShoot.Clear();
}

void Controls::Awake() {
  The::Controls = this;
  _area = eng::Screen::SafeArea();
}

void Controls::OnDestroy() {
  // Cleared only while it still points here, since another instance may have taken the place in
  // its own Awake.
  if (The::Controls.Get() == this) The::Controls = nullptr;
}

void Controls::OnEnable() {
  gameReady_ = GameEvents::onGameReady.Subscribe(this, &Controls::GameReady);
  gameEnd_ = GameEvents::onGameStatusChanged.Subscribe(this, &Controls::OnGameEnd);
  weaponChanged_ = GameEvents::onWeaponUpdated.Subscribe(this, &Controls::OnWeaponChanged);
}

void Controls::OnDisable() {
  gameReady_.Disconnect();
  gameEnd_.Disconnect();
  weaponChanged_.Disconnect();
}

void Controls::SetPlayer(Player* player) {
  _player = player;
  // A player announced after the level set-up still gets the fire input of its gun.
  if (_config) {
    CreateControls();
    UpdateControlsUI();
  }
}

void Controls::Initialize(World* world) {
  _state = State::Inactive;
  _config = world != nullptr ? world->GetConfig() : nullptr;
  // Sorted before the camera gets the record, and in the shared record itself, so the camera works
  // with the same limits.
  if (_config) SortLimits(*_config);
  if (CinemaCameraController* cam = camController.Get(); cam != nullptr && _config)
    cam->Initialize(_config);
  CreateControls();
  UpdateControlsUI();
}

Gun* Controls::CurrentGun() const {
  const Player* player = _player.Get();
  return player != nullptr ? player->CurrentGun() : nullptr;
}

void Controls::CreateControls() {
  Gun* gun = CurrentGun();
  // The fire input's kind is the gun's: it waits for a player holding one.
  if (!_shooting && gun != nullptr) {
    const bool assault =
        gun->GetData() != nullptr && gun->GetData()->category == Gun::Category::Assault;
    if (assault) {
      _shooting = std::make_unique<ShootOnHold>();
    } else {
      _shooting = std::make_unique<ShootOnReleaseControls>();
    }
    _shooting->SetShootDelay(gun, gun->GetUpgradeValue(Upgrade::Type::FireRate));
  }
  if (!_moving) {
    _moving = std::make_unique<MovementControls>();
    // Installed together with the object it captures; later calls find _moving set and leave the
    // hook alone.
    eng::InputAxis::SetHook(
        [moving = _moving.get()](std::string_view axis) { return moving->GetAxisCustom(axis); });
  }
}

std::vector<eng::Finger> Controls::GetFingers() const {
  std::vector<eng::Finger> fingers = eng::Touch::GetFingers(true);
  // A touch outside the safe area counts as no finger at all, so it can neither start nor keep a
  // focus.
  std::erase_if(fingers,
                [this](const eng::Finger& f) { return !_area.Contains(f.screenPosition); });
  return fingers;
}

UICrosshair* Controls::GetCrosshair() const {
  const UIGameplay* screen = uiGameplay.Get();
  return screen != nullptr ? screen->GetCrosshair() : nullptr;
}

void Controls::GameUpdate(float delta) {
  // While time is stopped the inputs, the focus and the camera look all stand still.
  if (MiscExtensions::Approx(eng::Time::timeScale, 0)) return;
  if (_state == State::Inactive || _state == State::Active) {
    const std::vector<eng::Finger> fingers = GetFingers();
    const int n = static_cast<int>(fingers.size());
    const bool can = CanShoot();
    // Until SetFocus sets _gameBegan, touches reach only the focus rules, which is how a first
    // touch begins the game.
    if (_gameBegan) {
      if (UICrosshair* crosshair = GetCrosshair(); crosshair != nullptr && _shooting)
        _shooting->Update(delta, fingers, crosshair->GetScreenPos(),
                          can && (_focus == Focus::Focused || _focus == Focus::Return));
      if (_moving) _moving->Update(delta, fingers);
    }
    // Runs after the fire input: on the frame the last finger lifts, that input is still told the
    // scope is focused, before this call changes the focus to Default.
    ApplyFocusRules(n, can, delta);
    if (UIControls* overlay = Overlay(); overlay != nullptr && _gameBegan)
      overlay->GameUpdate(delta, n);
  }
  // The look keeps moving after a win, when input has already stopped, but not after a loss.
  if (_state != State::Lose) {
    const CinemaCameraController* cam = camController.Get();
    if (SphericalCamera* spherical = cam != nullptr ? cam->GetMainCam() : nullptr)
      spherical->GameUpdate(delta);
  }
}

// The steps run in order within one frame, and each sees the focus the one before it left. With
// Default and one finger down, the second step goes to Unfocused, and the last goes on to Focused
// in the same frame if _wantsToFocus is set and shooting is allowed. Lifting all fingers clears
// that wish.
void Controls::ApplyFocusRules(int n, bool can, float delta) {
  // Return: a finger takes the scope again, or waits for it while shooting is not allowed.
  if (_focus == Focus::Return) {
    if (can) {
      if (n >= 1) {
        SetFocus(Focus::Focused);
        _wantsToFocus = true;
      } else if (_returnDelay > 0) {
        // Counts down only with no finger down; once it is used up, the last step drops the focus
        // to Default.
        _returnDelay -= delta;
      }
    } else if (n == 0) {
      SetFocus(Focus::Default);
    } else {
      SetFocus(Focus::Unfocused);
      // Remembers the held finger, so the last step can take the scope again when shooting is
      // allowed, for example after a reload.
      _wantsToFocus = true;
    }
  }
  // Release and touch.
  bool touch = true;
  if (_focus == Focus::Unfocused) {
    if (n == 0) {
      SetFocus(Focus::Default);
    } else {
      touch = false;
    }
  } else if (n == 0 && _focus == Focus::Focused) {
    SetFocus(Focus::Default);
  }
  if (touch && n >= 1 && (_focus == Focus::Cancel || _focus == Focus::Default))
    SetFocus(Focus::Unfocused);
  // Raise and forget.
  const bool playing = _zoom.IsActive() && _zoom.IsPlaying();
  // While a zoom is still playing, a Return without fingers is not dropped yet, even if its delay
  // has run out.
  if (playing || !(n == 0 && _focus == Focus::Return)) {
    if (n >= 1 && _focus == Focus::Unfocused && _wantsToFocus && CanShoot())
      SetFocus(Focus::Focused);
    if (n == 0) _wantsToFocus = false;
  } else {
    if (_returnDelay <= 0) SetFocus(Focus::Default);
    _wantsToFocus = false;
  }
}

void Controls::GameOver(bool won) {
  // Set before any focus change: after a loss OnFocusChanged returns early and starts no new zoom,
  // while after a win the delayed Default can still zoom out.
  _state = won ? State::Win : State::Lose;
  if (won)
    eng::Tweens::DelayedCall(
        kWinZoomOutDelay, [this] { SetFocus(Focus::Default); }, true)
        .SetTarget(this);
}

void Controls::OnFocus() {
  if (CurrentGun() == nullptr) return;
  SetFocus(CanShoot() ? Focus::Focused : Focus::Unfocused);
  // Set even when shooting is not allowed now, so a finger that stays down moves from Unfocused to
  // Focused later.
  _wantsToFocus = true;
}

void Controls::Cancel() {
  SetFocus(Focus::Cancel);
}

void Controls::SetFocus(Focus focus) {
  // Until the lobby lets the game start, and while a screen covers it, no focus change counts.
  const UIGameplay* screen = uiGameplay.Get();
  if (screen == nullptr || !screen->CanStartGame()) return;
  if (_state == State::Inactive) {
    _gameBegan = true;
    GameEvents::onGameReady.Raise();
  }
  // Comes after the game start above, so a first call that asks for the current focus still begins
  // the game.
  if (focus == _focus) return;
  _focus = focus;
  // A finger still down after a cancel goes back to Unfocused, but does not take the scope again
  // until the wish is set anew.
  if (focus == Focus::Cancel) _wantsToFocus = false;
  OnFocusChanged(focus);
}

void Controls::OnFocusChanged(Focus focus) {
  if (_state == State::Lose || CurrentGun() == nullptr || !_config) return;
  Gun* gun = CurrentGun();
  const CinemaCameraController* cam = camController.Get();
  const float from = cam != nullptr ? cam->GetFirstPersonFov() : _config->minMaxZooms.y;
  Sounds* sounds = The::UISounds.Get();
  // The two flags hold the direction of the running zoom, so Default followed by Unfocused does
  // not restart it. A change of direction midway starts from the lens's current value.
  if (ZoomsOut(focus) && !_unfocusing) {
    const float to = _config->minMaxZooms.y;
    _unfocusing = true;
    _focusing = false;
    // When the lens is already at its goal the tween still runs, but without the sound.
    if (!MiscExtensions::Approx(to, from)) {
      if (SoundEffect* s = gun->ZoomOut.Get()) s->Play(1);
    }
    if (sounds != nullptr) sounds->UnMuffleMusic();
    Zoom(from, to, GetZoomTime());
  } else if (focus == Focus::Focused && !_focusing) {
    const float to = GetTargetFov();
    _focusing = true;
    _unfocusing = false;
    if (!MiscExtensions::Approx(to, from)) {
      if (SoundEffect* s = gun->zoomIn.Get()) s->Play(1);
    }
    if (sounds != nullptr) sounds->MuffleMusic();
    Zoom(from, to, GetZoomTime());
  }
  // Also reached for Hold and Return, which start no zoom but still change what the overlay shows.
  UpdateControlsUI();
}

UIControls* Controls::Overlay() const {
  const UIGameplay* screen = uiGameplay.Get();
  return screen != nullptr ? screen->GetControls() : nullptr;
}

void Controls::UpdateControlsUI() {
  UIControls* overlay = Overlay();
  if (overlay == nullptr) return;
  const Player* player = _player.Get();
  overlay->UpdateUI(_focus, CanShoot(), player != nullptr ? player->Mode() : ShootingMode::Sniper);
}

void Controls::Zoom(float from, float to, float duration) {
  // Must come before the new tween is stored: the old one's OnKill empties _zoom and would
  // otherwise wipe the new handle.
  _zoom.Kill();
  // The tween gets just a raw pointer to this float; the copy held by the update callback keeps it
  // alive.
  auto value = std::make_shared<float>(from);
  _zoom = eng::Tweens::To(value.get(), to, duration)
              .SetEase(eng::Ease::InOutSine)
              .SetTarget(this)
              .OnUpdate([this, value] {
                CinemaCameraController* cam = camController.Get();
                // The kill cam runs its own zoom through ToFov, and this one must not write over
                // it.
                if (cam != nullptr && !cam->IsKillCamActive()) cam->ToFov(*value);
              })
              .OnComplete([this] {
                _focusing = false;
                _unfocusing = false;
              })
              .OnKill([this] { _zoom = eng::Tween(); });
}

float Controls::GetZoomTime() const {
  const Player* player = _player.Get();
  if (player == nullptr) return kQuickZoom;
  const ShootingMode mode = player->Mode();
  if (HasFlag(mode, ShootingMode::Automatic) || HasFlag(mode, ShootingMode::Explosive))
    return kQuickZoom;
  const Gun* gun = player->CurrentGun();
  return gun != nullptr ? gun->GetUpgradeValue(Upgrade::Type::ZoomInSpeed) : kQuickZoom;
}

float Controls::GetZoomOutTime() const {
  const Gun* gun = CurrentGun();
  return GetZoomTime() + (gun != nullptr ? gun->HoldCameraDelay() : 0);
}

// Needs _config to be set, which OnFocusChanged checks first. Explosive is tested before
// Automatic, so a mode with both flags uses the gun's zoomFov when it has data. Otherwise a limit
// of 20 and a crosshair delta of 5 give 25.
float Controls::GetTargetFov() const {
  const Player* player = _player.Get();
  const ShootingMode mode = player != nullptr ? player->Mode() : ShootingMode::Sniper;
  const Gun* gun = CurrentGun();
  if (HasFlag(mode, ShootingMode::Explosive) && gun != nullptr && gun->GetData() != nullptr)
    return gun->GetData()->zoomFov;
  if (HasFlag(mode, ShootingMode::Automatic)) return kAutomaticFov;
  const UICrosshair* crosshair = GetCrosshair();
  return _config->minMaxZooms.x + (crosshair != nullptr ? crosshair->GetZoomDelta() : 0);
}

bool Controls::CanShoot() const {
  const Player* player = _player.Get();
  return player != nullptr && !player->IsReloading() && !IsProjectileActive();
}

void Controls::AddProjectile(Projectile* projectile) {
  _specialProjectiles.emplace_back(projectile);
}

void Controls::RemoveProjectile(Projectile* projectile) {
  // Empty references are swept out in the same pass, so they do not pile up in the list.
  std::erase_if(_specialProjectiles, [projectile](const eng::Ref<Projectile>& p) {
    return !p || p.Get() == projectile;
  });
  if (Player* player = _player.Get()) player->RemoveSpecialBullet();
}

void Controls::TryToShoot() {
  const Gun* gun = CurrentGun();
  if (gun == nullptr || gun->GetData() == nullptr) return;
  // A gun data asking for no bullets would fire nothing and never leave Hold: it fires one.
  const int count = std::max(1, gun->GetData()->bulletsPerShot);
  ActualShoot(count == 1, 0);
  for (int k = 1; k < count; ++k) {
    eng::Tweens::DelayedCall(
        static_cast<float>(k) * kBurstSpacing,
        [this, final = k == count - 1, k] { ActualShoot(final, k); }, true)
        .SetTarget(this);
  }
}

void Controls::ActualShoot(bool final, int bulletIndex) {
  Player* player = _player.Get();
  UICrosshair* crosshair = GetCrosshair();
  if (player == nullptr || crosshair == nullptr) return;
  if (!player->Shoot(*crosshair, bulletIndex)) {
    // A refused shot leaves the scope and forgets the wish to focus, and none of the shot effects
    // below play.
    SetFocus(Focus::Cancel);
    return;
  }
  crosshair->OnShoot();
  if (UIGameplay* screen = uiGameplay.Get()) screen->PlayShootEffect();
  const Gun* gun = player->CurrentGun();
  const float d = gun != nullptr ? gun->GetUpgradeValue(Upgrade::Type::FireRate) : 0;
  // Without a fire delay there is nothing to wait for, so the focus stays as it is and no Return
  // follows.
  if (d <= 0) return;
  SetFocus(Focus::Hold);
  // Only the last bullet schedules the way out of Hold. With three bullets and a delay of 0.5,
  // Return comes about 0.2 + 0.5 = 0.7 seconds after the first.
  if (final) {
    eng::Tweens::DelayedCall(d, [this] {
      SetFocus(Focus::Return);
      // From here a finger has half a second to take the scope again before ApplyFocusRules zooms
      // out.
      _returnDelay = kReturnDelay;
    }).SetTarget(this);
  }
}

void Controls::GameReady() {
  // Must be set before SetFocus, which raises onGameReady while the state is Inactive and would
  // come back here without end.
  _state = State::Active;
  if (UIController* ui = The::UI.Get()) ui->Hide(UI::Objectives);
  SetFocus(Focus::Default);
}

void Controls::OnGameEnd(ObjectivesStatus status, const ObjectivesStatusData&) {
  if (status == ObjectivesStatus::Win && _moving) _moving->OnGameEnd();
}

// Asks the player for the gun instead of using the event's. The fire input already built is kept,
// and only its delay is refreshed.
void Controls::OnWeaponChanged(Gun*) {
  Gun* gun = CurrentGun();
  if (_shooting && gun != nullptr)
    _shooting->SetShootDelay(gun, gun->GetUpgradeValue(Upgrade::Type::FireRate));
}
