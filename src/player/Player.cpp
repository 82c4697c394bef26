/*
 * Runs the player's side of a fight: arming, shooting, reloading, looking and being hurt.
 * Initialize finds the body and camera and equips a gun, and Start then takes the follow target
 * from that camera. Shoot turns a screen point into a direction for OnShoot, which launches the
 * bullet and spends ammunition; an empty magazine leads through CheckReload to a timed refill. The
 * magazine itself is the reload state, so no separate flag has to be kept in step. Other systems
 * learn of these steps through events.
 */
#include "player/Player.h"

#include <cmath>

#include "anim/MeshRenderer.h"
#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/audio/TapticEngine.h"
#include "core/save/SaveData.h"
#include "core/util/MiscExtensions.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "monetization/AnalyticsLogger.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "player/CinemaCameraController.h"
#include "player/Controls.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerCamera.h"
#include "player/Projectile.h"
#include "player/SphericalCamera.h"
#include "player/UICrosshair.h"
#include "tween/Tweens.h"
#include "world/Character.h"
#include "world/Enemy.h"

ENG_REGISTER(Player)

namespace {

// Registers Reset during static initialisation, so that the static event's subscribers can be
// cleared by the registry.
const bool kPlayerReset = (eng::ResetRegistry::Add(&Player::Reset), true);

// The reference screen that inaccuracy is measured on.
constexpr float kReferenceWidth = 1125;
constexpr float kReferenceHeight = 2436;
constexpr float kLookLimit = 45;
constexpr int kHeavyPulse = 2;

void PlayIfSet(const eng::AssetRef<SoundEffect>& sound) {
  if (SoundEffect* s = sound.Get()) s->Play(1);
}

Sounds* UISounds() {
  return The::UISounds.Get();
}

// The angle in -180..180.
float Signed(float angle) {
  // An angle of 350 becomes -10, while 180 stays 180. Without this a slight turn to the negative
  // side would be clamped to the positive limit in Update.
  return angle > 180 ? angle - 360 : angle;
}

}  // namespace

void Player::Reset() {
  onReloadingProgress.Clear();
}

void Player::Initialize(ShootingMode mode, SniperShootingRange) {
  _health = ::Health(TelvKit::gameConfig().player_health);
  _character = GetComponentInChildren<::Character>(true);
  if (::Character* character = _character.Get())
    character->SwitchAnimationTo(::Character::AnimationType::Targeting);
  // The body, camera and mode are set before AddWeapon, which reads the body and the mode. The
  // event comes last, so its listeners meet a player whose equipping has already been tried.
  _cam = GetComponentInParent<PlayerCamera>(true);
  _mode = mode;
  AddWeapon();
  GameEvents::onPlayerCreated.Raise(this);
}

void Player::Start() {
  if (PlayerCamera* cam = _cam.Get()) {
    // The follow target is the parent of the camera's lock target. While it is missing, Update
    // does not blend the look and bullets start from the player's own position.
    if (eng::Transform* lock = cam->GetConfig()->lockTarget.Get()) _followTarget = lock->Parent();
  }
  if (::Character* character = _character.Get()) character->ToggleRagdoll(false, true);
}

void Player::AddWeapon() {
  ::Character* character = _character.Get();
  eng::Transform* hand = character ? character->GetBone(::Character::Bones::RightHandGun) : nullptr;
  // Whatever hangs on the gun bone is removed first, so equipping again does not stack guns in the
  // hand.
  if (hand != nullptr) {
    for (eng::Transform* child : hand->Children())
      eng::Destroy(child->GetGameObject());
  }
  GameResources* resources = The::Resources.Get();
  if (resources == nullptr || !Var::save) return;
  const Gun::Category category = Var::GetCategoryFromMode(_mode);
  const Gun::Type fallback = Var::GetDefaultFromCategory(category);
  Arsenal& arsenal = Var::save->arsenal;
  // The category's default is unlocked before any choice is made, so that it can serve as the
  // fallback below. This needs its data in the registry; without it the gun stays locked.
  if (!arsenal.IsUnlocked(fallback)) {
    if (GunData* data = resources->GetGunData(fallback)) {
      arsenal.UnlockGun(fallback, *data);
      AnalyticsLogger::LogWeaponUnlock(data->weaponName);
    }
  }
  // A saved choice counts when it names a registered gun, so a damaged save cannot arm the
  // player with nothing. It may be a gun of another family: the debug panel gives the sniper
  // levels a rocket launcher that way.
  Gun::Type type = Gun::Type::None;
  if (arsenal.selected_guns.ContainsKey(category)) {
    if (const GunData* chosen = resources->GetGunData(arsenal.selected_guns[category]))
      type = chosen->type;
  }
  // Reached when there is no saved choice or it names an unregistered gun. The first unlocked gun
  // of the category wins, and the default stands if the loop finds none.
  if (type == Gun::Type::None) {
    type = fallback;
    for (const GunData* data : resources->GetGunsFromCategory(category)) {
      if (arsenal.IsUnlocked(data->type)) {
        type = data->type;
        break;
      }
    }
  }
  // The result is written back, so an unusable saved choice is replaced for later levels too.
  arsenal.SelectGunForCategory(category, type);

  eng::Template* prefab = resources->GetGun(type);
  GunData* data = resources->GetGunData(type);
  if (prefab == nullptr || data == nullptr) {
    eng::Log::Error("Player: no gun {} in the registry", static_cast<int>(type));
    return;
  }
  eng::GameObject* obj = eng::Instantiate(*prefab, hand != nullptr ? hand : GetTransform());
  _gun = obj->GetComponent<Gun>();
  Gun* gun = _gun.Get();
  if (gun == nullptr) return;
  gun->Initialize(data, nullptr, false);
  if (character != nullptr) character->SwitchAnimationTo(::Character::AnimationType::Targeting);
  gun->UpdateAttachments();
  // The renderers are collected after UpdateAttachments, so parts present by then are covered as
  // well.
  for (eng::MeshRenderer* renderer : obj->GetComponentsInChildren<eng::MeshRenderer>(true))
    renderer->SetShadowCastingMode(eng::ShadowCastingMode::Off);
  if (character != nullptr) character->TurnOffShadows();
}

bool Player::IsReloading() const {
  const Gun* gun = _gun.Get();
  // True from the last bullet spent until the reload tween calls Gun::Reload. Having no gun does
  // not count as reloading, which is why Shoot tests for the gun separately.
  return gun != nullptr && gun->IsEmpty();
}

bool Player::Shoot(const UICrosshair& crosshair, int bulletIndex) {
  if (IsReloading() || !_gun) return false;
  eng::Vector2 center = crosshair.GetScreenPos();
  // The first bullet goes exactly through the crosshair. For later ones the inaccuracy is scaled
  // to the real screen: 30 on a screen 2250 wide gives 60 pixels, and a random value of 0.75 then
  // shifts the point 15 pixels to the right.
  if (bulletIndex > 0) {
    const eng::Vector2 inaccuracy = _gun->GetData()->inaccuracy;
    const float rx = inaccuracy.x * static_cast<float>(eng::Screen::Width()) / kReferenceWidth;
    const float ry = inaccuracy.y * static_cast<float>(eng::Screen::Height()) / kReferenceHeight;
    if (!MiscExtensions::Approx(rx, 0)) center.x += rx * (eng::Random::Value() - 0.5f);
    if (!MiscExtensions::Approx(ry, 0)) center.y += ry * (eng::Random::Value() - 0.5f);
  }
  eng::Camera* camera = MainCamera();
  // Leaving here happens before OnShoot, so a shot without a camera costs no bullet and raises no
  // event.
  if (camera == nullptr) return false;
  OnShoot(camera->ScreenPointToRay(center).direction);
  return true;
}

eng::Camera* Player::MainCamera() {
  // The camera is looked up again once the stored reference is empty.
  if (!_mainCam) _mainCam = eng::Camera::Main();
  return _mainCam.Get();
}

void Player::OnShoot(const eng::Vector3& direction) {
  // Not checked for null here: Shoot, the one caller, has already made sure that a gun is held.
  Gun* gun = _gun.Get();
  eng::Transform* holder = _followTarget && _followTarget->ChildCount() > 0
                               ? _followTarget->GetChild(0)
                               : GetTransform();
  if (eng::GameObject* bullet = gun->GetPlayerBullet(holder->Position())) {
    if (Projectile* projectile = bullet->GetComponent<Projectile>()) {
      // Fractions of the damage stat are dropped, so 12.9 deals 12.
      projectile->SetDamage(
          static_cast<int>(std::floor(gun->GetUpgradeValue(Upgrade::Type::Damage))));
      // The eye sits inside the player's own body: a shot upward would meet it first.
      projectile->AddToHittables(this);
      projectile->MoveTowards(gun, direction, true);
    }
  }
  TapticEngine::Trigger(kHeavyPulse);
  const Controls* controls = The::Controls.Get();
  // While a special projectile is in flight its bullet is not spent here. RemoveSpecialBullet does
  // that later, and spending it in both places would count one shot twice.
  if (controls == nullptr || !controls->IsProjectileActive()) {
    gun->RemoveBullet();
    CheckReload();
  }
  if (gun->IsSilenced()) {
    PlayIfSet(gun->silencedGunSound);
  } else {
    PlayIfSet(gun->gunSound);
    PlayIfSet(gun->gunSoundSecondaryLayer);
  }
  if (gun->needsMuffle) {
    if (Sounds* sounds = UISounds())
      sounds->MuffleDip(gun->inVol, gun->outVol, gun->inTime, gun->outTime);
  }
  PlayIfSet(gun->GunShellDrop);
  // Raised after the magazine has been updated, so a listener asking IsReloading gets the state
  // after this shot.
  Controls::onShoot.Raise(direction);
  const GunData* data = gun->GetData();
  if (data != nullptr && data->category == Gun::Category::Explosive)
    CinemaCameraController::ShakeMainCam(GetTransform()->Position(), data->shakeAmp,
                                         data->shakeFreq, data->shakeTime);
}

void Player::CheckReload() {
  if (!IsReloading()) return;
  const Controls* controls = The::Controls.Get();
  const float z = controls != nullptr ? controls->GetZoomOutTime() : 0;
  // Both timers start now. With a zoom-out of 0.5 seconds and a reload of 2, the animation starts
  // at 0.5 and the magazine fills at 2.5, so the two end together.
  eng::Tweens::DelayedCall(
      z, [this] { ReloadAnimation(); }, true)
      .SetTarget(this);
  ProgressReload(z + GetReloadTime());
}

float Player::GetReloadTime() const {
  // A remote multiplier of 0 or below would make the reload instant and its animation speed
  // infinite: the built-in one stands instead.
  const float remote = TelvKit::gameConfig().controls_reload_time;
  const float multiplier = remote > 0 ? remote : kDefaultReloadTime;
  const Gun* gun = _gun.Get();
  // A stat of 1.5 with a remote multiplier of 2 gives 3 seconds; with a remote value of 0 it gives
  // 1.5. Without a gun the time is 0, which ReloadAnimation guards against before dividing.
  return gun != nullptr ? gun->GetUpgradeValue(Upgrade::Type::RealoadSpeed) * multiplier : 0;
}

void Player::ReloadAnimation() {
  const float time = GetReloadTime();
  if (::Character* character = _character.Get()) {
    character->SetTrigger("Reload");
    // Speed 1 belongs to a reload of two seconds: a time of 4 plays at 0.5, and a time of 1 plays
    // at 2.
    if (time > 0) character->SetFloat("Reload_Speed", 2 / time);
  }
  if (Gun* gun = _gun.Get()) PlayIfSet(gun->reloadSound);
}

void Player::ProgressReload(float time) {
  // An unfinished reload is stopped first, so two tweens cannot both report progress and fill the
  // magazine.
  _reload.Kill();
  if (Sounds* sounds = UISounds()) PlayIfSet(sounds->reloadStart);
  // The tween writes through a raw pointer after this method has returned. The shared pointer
  // captured by OnUpdate keeps that float alive for as long as the callback exists.
  auto progress = std::make_shared<float>(0.0f);
  _reload = eng::Tweens::To(progress.get(), 1, time)
                .SetUnscaled()
                .SetTarget(this)
                .OnUpdate([progress] {
                  const float f = *progress;
                  // The tick's pitch climbs with progress, from 0.75 at 0 through 1.5 at one half
                  // towards 2.25. At 1 the tick is left out, and the completion sound takes over.
                  if (f < 1) {
                    if (Sounds* sounds = UISounds()) {
                      if (SoundEffect* tick = sounds->reloadTick.Get())
                        tick->Play(1).SetPitch(f * 1.5f + 0.75f);
                    }
                  }
                  onReloadingProgress.Raise(f);
                })
                .OnComplete([this] {
                  if (Sounds* sounds = UISounds()) PlayIfSet(sounds->reloadComplete);
                  // The magazine is filled before onReloaded goes out, so listeners find a gun
                  // that can shoot again.
                  if (Gun* gun = _gun.Get()) gun->Reload();
                  GameEvents::onReloaded.Raise();
                  if (::Character* character = _character.Get())
                    character->SwitchAnimationTo(::Character::AnimationType::Targeting);
                });
}

void Player::RemoveSpecialBullet() {
  const Controls* controls = The::Controls.Get();
  // The projectile must no longer be active, or the bullet would be spent while OnShoot's rule
  // still holds it back. Spending it may empty the gun, hence the reload check that follows.
  if (controls != nullptr && controls->IsProjectileActive()) return;
  if (Gun* gun = _gun.Get()) {
    gun->RemoveBullet();
    CheckReload();
  }
}

void Player::TogglePlayerModel(Cameras cam) {
  ToggleVisual(cam == Cameras::ThirdPerson || cam == Cameras::Bullet);
}

void Player::ToggleVisual(bool show) {
  if (::Character* character = _character.Get()) character->ToggleRenderes(show);
  if (Gun* gun = _gun.Get()) gun->ToggleRenderers(show);
}

void Player::Update() {
  eng::Transform* follow = _followTarget.Get();
  if (follow == nullptr || !_useControls) return;
  const eng::Vector3 euler = follow->LocalEulerAngles();
  const float pitch = eng::Mathf::Clamp(Signed(euler.x), -kLookLimit, kLookLimit);
  const float yaw = eng::Mathf::Clamp(Signed(euler.y), -kLookLimit, kLookLimit);
  // The range -45 to 45 is mapped to 1 to -1, with the sign turned round: a yaw of 22.5 aims for
  // -0.5. Each frame covers half of the remaining distance, so starting from 0 the value goes to
  // -0.25 and then to -0.375.
  const float tx = eng::Mathf::Lerp(_previousLook.x, -((yaw + kLookLimit) / 90 * 2 - 1), 0.5f);
  const float ty = eng::Mathf::Lerp(_previousLook.y, -((pitch + kLookLimit) / 90 * 2 - 1), 0.5f);
  if (::Character* character = _character.Get()) {
    character->SetFloat("Target_X", tx);
    character->SetFloat("Target_Y", ty);
    // Stored when the body has received the values, so the blend continues from what the animator
    // last showed.
    _previousLook = {tx, ty};
  }
}

eng::Transform* Player::GetTarget() {
  ::Character* character = _character.Get();
  eng::Transform* head = character ? character->GetBone(::Character::Bones::Head) : nullptr;
  // Without a head bone the player's own transform serves, so the result is not null for lack of a
  // body.
  return head != nullptr ? head : GetTransform();
}

void Player::OnHit(const ProjectileHitData& data) {
  // A dead player stays dead: no second ragdoll, no second loss.
  if (!_health.IsAlive()) return;
  // Damage is applied before any event, so onPlayerHit listeners already see the reduced health.
  _health.OnDamage(data.damage, Hitbox::Body);
  // Null when the source is missing or is not an Enemy. The log then leaves out the shooter, and
  // no gun-specific hurt sound plays.
  const auto* enemy = dynamic_cast<const Enemy*>(data.source);
  if (enemy != nullptr) {
    const eng::Vector3 at = enemy->GetTransform()->Position();
    eng::Log::Info("Player: hit by {} at ({:.1f}, {:.1f}, {:.1f}) for {}, health {}/{}",
                   enemy->Name(), at.x, at.y, at.z, data.damage, _health.currentHealth,
                   _health.maxHealth);
  } else {
    eng::Log::Info("Player: hit for {}, health {}/{}", data.damage, _health.currentHealth,
                   _health.maxHealth);
  }
  // The gun that hit decides how it hurts.
  if (const Gun* gun = enemy != nullptr ? enemy->GetGun() : nullptr) PlayIfSet(gun->hurtSound);
  if (Sounds* sounds = UISounds()) PlayIfSet(sounds->playerHurt);
  GameEvents::onPlayerHit.Raise(this, data);
  // A fatal hit raises both events, onPlayerHit first. The ragdoll is switched on before
  // onPlayerKilled, so its listeners find the body already limp. The check at the top lets this
  // happen once per life.
  if (!_health.IsAlive()) {
    eng::Log::Info("Player: killed");
    if (::Character* character = _character.Get()) character->ToggleRagdoll(true, false);
    GameEvents::onPlayerKilled.Raise(this, data);
  }
}
