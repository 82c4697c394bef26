/*
 * Bends an enemy's body towards its target and decides whether and where its shots go. UpdateAim
 * writes `_hasVisibleTarget`, which both Shoot overloads read; the random one picks the kind of
 * miss and passes it to the other, which counts and fires. SetGun has to come before a shot can
 * leave, and the sniper glint follows StartAI and SetDead. A death in a seat leaves the ragdoll to
 * the end of the VehicleDriver's fall-off.
 */
#include "world/Enemy.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "core/util/MiscExtensions.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Transform.h"
#include "math/Color.h"
#include "math/Mathf.h"
#include "monetization/TelvKit.h"
#include "monetization/TelvKitGameConfig.h"
#include "physics/Physics.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/hud/UIWorldFloatingTexts.h"
#include "tween/Easing.h"
#include "world/Character.h"
#include "world/Vehicle.h"
#include "world/VehicleDriver.h"

ENG_REGISTER(Enemy)

namespace {

// The comma expression registers Reset during static initialisation; the bool just carries that
// call.
const bool kEnemyReset = (eng::ResetRegistry::Add(&Enemy::Reset), true);

constexpr float kShootHeight = 0.3f;
constexpr float kAimLift = 0.1f;
constexpr float kLockLift = 0.1f;
constexpr float kTextHeight = 1;
constexpr float kStandingReach = 45;
// Degrees a seated body bends at most, and within which it still sees its target.
constexpr float kSeatedBend = 90;
constexpr float kSeatedReach = 85;

float Degrees(float y, float x) {
  return std::atan2(y, x) * eng::Mathf::kRad2Deg;
}

}  // namespace

void Enemy::Reset() {
  ignoreClose = 0;
}

void Enemy::Awake() {
  Humanoid::Awake();
  SetDefaultHealth();
  // Zero means not built yet, so the first Awake after a Reset fills in the mask and later enemies
  // share it.
  if (ignoreClose == 0)
    ignoreClose = eng::ProjectSettings::GetMask(
        {"Default", "Car", "Ground", "Environment", "Deadly_Physics", "Obstacle"});
}

void Enemy::OnHeadshot(const ProjectileHitData&) {
  if (const Sounds* sounds = The::UISounds.Get()) {
    if (SoundEffect* sound = sounds->narratorHeadshot.Get()) sound->Play(1);
  }
  if (UIWorldFloatingTexts* texts = The::WorldTexts.Get())
    texts->ShowText("HEADSHOT", TextPoint(), eng::Color::white(), kHeadshotTextTime,
                    kHeadshotTextDelay, eng::Ease::InOutSine);
}

void Enemy::ShowDamageNumbers(int damage, bool headshot) {
  if (UIWorldFloatingTexts* texts = The::DamageTexts.Get())
    texts->ShowText(std::to_string(damage), TextPoint(),
                    headshot ? eng::Color::red() : eng::Color::white(), kDamageTextTime, 0,
                    eng::Ease::OutCubic);
}

eng::Vector3 Enemy::TextPoint() const {
  return GetTransform()->Position() + eng::Vector3{0, kTextHeight, 0};
}

void Enemy::SetDefaultHealth() {
  SetHealth(::Health(kDefaultHealth));
}

void Enemy::SetGun(::Gun* gun) {
  _gun = gun;
  const GunData* data = gun != nullptr ? gun->GetData() : nullptr;
  // Unarmed or without data, the hold falls back to 0.
  SetFloat(::Character::float_weapon_eq, data != nullptr ? data->weaponHoldAnimation : 0.0f);
  if (gun != nullptr) gun->ToggleBlikState(false);
}

void Enemy::StartAI() {
  Humanoid::StartAI();
  if (::Gun* gun = _gun.Get()) gun->ToggleBlikState(true);
}

void Enemy::SetDead(DeathCause cause) {
  Humanoid::SetDead(cause);
  if (::Gun* gun = _gun.Get()) gun->ToggleBlikState(false);
}

// Used for the aim angles alone; bullets start from the gun's own shoot point.
eng::Vector3 Enemy::ShootPoint() const {
  return GetTransform()->Position() + eng::Vector3{0, kShootHeight, 0};
}

eng::Vector3 Enemy::ReturnTarget() {
  const ::Character* character = GetCharacter();
  const eng::Transform* head =
      character != nullptr ? character->GetBone(::Character::Bones::Head) : nullptr;
  const eng::Vector3 at = head != nullptr ? head->Position() : GetTransform()->Position();
  return at + eng::Vector3{0, kLockLift, 0};
}

void Enemy::AimAt(eng::Transform* target) {
  RotateTowards(target);
  UpdateAim(target);
}

void Enemy::UpdateAim(eng::Transform* target) {
  // A null target keeps the last pose and visibility.
  if (target == nullptr) return;
  const eng::Vector3 d =
      GetTransform()->InverseTransformDirection(target->Position() - ShootPoint());
  const Vehicle::SeatData* seat = IsDriving() ? GetSeatReserved() : nullptr;
  if (seat == nullptr) {
    _hasVisibleTarget = true;
    // Level ahead is atan2(1, 0) = 90, less 90 gives 0. A target 45 degrees up gives 45 - 90 =
    // -45, which maps to 1, and one 45 degrees down maps to -1.
    const float y = eng::Mathf::Clamp(Degrees(d.z, d.y) - 90, -kStandingReach, kStandingReach);
    SetFloat(::Character::float_target_y,
             MiscExtensions::Map(y, -kStandingReach, kStandingReach, 1, -1));
    SetFloat(::Character::float_target_x, 0);
    return;
  }
  // The seat turns the body's frame: from the driver's side it leans out to the left.
  const float y = std::fabs(Degrees(d.x, d.y)) - 90;
  const bool left = seat->IsLeft();
  // Zero is straight out of the seat's own side and 90 is straight ahead. With x = -1, z = 0 the
  // left seat gets -90 + 90 = 0; with x = 1, z = 0 the right seat gets 0. The opposite side comes
  // out at 180.
  const float x = left ? Degrees(d.x, d.z) + 90 : Degrees(d.z, d.x);
  const float side = left ? -1.0f : 1.0f;
  // Tested on the unclamped angles, so a target straight ahead, at 90, is out of reach though the
  // body still bends fully.
  _hasVisibleTarget = std::fabs(x) <= kSeatedReach && std::fabs(y) <= kSeatedReach;
  SetFloat(::Character::float_target_y,
           MiscExtensions::Map(eng::Mathf::Clamp(y, -kSeatedBend, kSeatedBend), -kSeatedBend,
                               kSeatedBend, 1, -1));
  // `side` mirrors the range: a target straight ahead gives 1 on the right and -1 on the left.
  SetFloat(::Character::float_target_x,
           MiscExtensions::Map(eng::Mathf::Clamp(x, -kSeatedBend, kSeatedBend), kSeatedBend,
                               -kSeatedBend, side, -side));
}

void Enemy::PlayDead() {
  const bool seated = InVehicle();
  // The actor drops its seat link as it dies; the fall-off still needs it.
  const std::shared_ptr<VehicleDriver> driver = GetDriver();
  Humanoid::PlayDead();
  if (!seated || driver == nullptr) return;
  // The callback may run after a delay, so it holds a Ref and checks it instead of keeping a bare
  // pointer.
  driver->FallOff(
      [self = eng::Ref<Enemy>(this)] {
        if (Enemy* enemy = self.Get()) enemy->ToggleRagdoll(true, false);
      },
      CauseOfDeath() == DeathCause::Explosion ? 0.0f : kFallOffDelay);
}

void Enemy::Shoot() {
  if (!_hasVisibleTarget) return;
  const TelvKitGameConfig& config = TelvKit::gameConfig();
  // Defined both ways round: a remote range given high to low still draws between its ends.
  const float r = eng::Random::Range(config.enemy_accuracy_rng_min, config.enemy_accuracy_rng_max);
  // One draw serves as the half-range on all three axes: r = 0.5 lets each axis draw its own
  // offset from -0.5 to 0.5. The first shot ignores it.
  Shoot(shotsFired == 0 ? Hit::Miss : Hit::MissVector, eng::Vector3{r, r, r});
}

void Enemy::Shoot(Hit hit, const eng::Vector3& missRange) {
  ::Gun* gun = _gun.Get();
  const eng::Transform* target = FocusTarget();
  if (!_hasVisibleTarget || gun == nullptr || target == nullptr) return;
  // Counted before the cover check, so a blocked shot also uses up the first-shot miss.
  ++shotsFired;
  SetTrigger(::Character::float_shoot_r);
  eng::Vector3 offset;
  switch (hit) {
    case Hit::Miss:
      offset = GetTransform()->Right() * (Utilities::CoinFlip() ? 1.0f : -1.0f);
      break;
    case Hit::MissVector: {
      const float x = eng::Random::Range(-missRange.x, missRange.x);
      const float y = eng::Random::Range(-missRange.y, missRange.y);
      const float z = eng::Random::Range(-missRange.z, missRange.z);
      offset = {x, y, z};
      break;
    }
    case Hit::Hit:
      break;
  }
  const eng::Vector3 muzzle = gun->GetShootPoint();
  const eng::Vector3 direction =
      target->Position() + offset - muzzle + eng::Vector3{0, kAimLift, 0};
  // Point-blank cover (a wall, the car it sits in) eats the shot.
  if (eng::Physics::Raycast(muzzle, direction.Normalized(), kCloseRange, ignoreClose,
                            eng::QueryTriggerInteraction::Ignore))
    return;
  // Just the sideways miss passes false; a random offset may still land on the target.
  gun->Shoot(direction, this, hit != Hit::Miss);
}
