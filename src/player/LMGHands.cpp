/*
 * SetGun keeps the copy's animator, and PlayShoot drives it after the hands.
 */
#include "player/LMGHands.h"

#include "player/Gun.h"

ENG_REGISTER(LMGHands);

void LMGHands::SetGun(Gun* gun) {
  FirstPersonHands::SetGun(gun);
  _gunAnimator = CopyAnimator();
}

void LMGHands::PlayShoot() {
  FirstPersonHands::PlayShoot();
  eng::Animator* belt = _gunAnimator.Get();
  if (belt == nullptr) return;
  // Set before the trigger, so the animation starts with this count.
  if (const Gun* gun = GetGun()) belt->SetInteger(kBullets, gun->Bullets());
  belt->SetTrigger(kShooting);
}
