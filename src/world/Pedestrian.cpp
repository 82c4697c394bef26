/*
 * Sets a civilian's starting health and weapon value, and answers each cause of death with the
 * same sound.
 */
#include "world/Pedestrian.h"

#include "core/The.h"
#include "core/audio/SoundEffect.h"
#include "core/audio/Sounds.h"
#include "world/Character.h"

ENG_REGISTER(Pedestrian)

void Pedestrian::Awake() {
  Humanoid::Awake();
  SetHealth(::Health(kDefaultHealth));
}

void Pedestrian::Start() {
  SetFloat(::Character::float_weapon_eq, 0);
}

void Pedestrian::PlayDeadSound(DeathCause) {
  const Sounds* sounds = The::UISounds.Get();
  // Without the sounds, the death is silent.
  if (sounds == nullptr) return;
  if (SoundEffect* sound = sounds->wrongKill.Get()) sound->Play(1);
}
