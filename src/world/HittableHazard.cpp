/*
 * Hits and blasts both lead to Activate, which runs the wired actions and latches unless
 * repeatable.
 */
#include "world/HittableHazard.h"

#include "engine/Log.h"
#include "player/Projectile.h"

ENG_REGISTER(HittableHazard);

void HittableHazard::OnHit(const ProjectileHitData& data) {
  HittableObject::OnHit(data);
  health -= data.damage;
  // Exactly 0 still holds: with health 1, a hit of 1 leaves it standing and the next brings it
  // down.
  if (health < 0) Activate();
}

void HittableHazard::OnExplosion(const ExplosionData&) {
  Activate();
}

void HittableHazard::Activate() {
  if (_activated) return;
  eng::Log::Info("Hazard \"{}\" gives way", Name());
  actions.Invoke();
  _activated = !repeatable;
}
