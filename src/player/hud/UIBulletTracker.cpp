/*
 * Ties a display to one gun's bullet count and redraws it on shot and reload events while enabled.
 */
#include "player/hud/UIBulletTracker.h"

#include "core/GameEvents.h"
#include "player/Controls.h"
#include "player/Gun.h"

void UIBulletTracker::OnEnable() {
  shot_ = Controls::onShoot.Subscribe(this, [this](eng::Vector3) { UpdateBullets(); });
  reloaded_ = GameEvents::onReloaded.Subscribe(this, [this] { UpdateBullets(); });
  // Catches up on shots and reloads missed while disabled.
  UpdateBullets();
}

void UIBulletTracker::OnDisable() {
  shot_.Disconnect();
  reloaded_.Disconnect();
}

void UIBulletTracker::SetGunToTrack(Gun* gun) {
  _gun = gun;
  // Set before Initialize, whose overrides may read it through Share.
  _max = gun != nullptr ? gun->Bullets() : 0;
  Initialize();
}

int UIBulletTracker::Count() const {
  const Gun* gun = _gun.Get();
  return gun != nullptr ? gun->Bullets() : 0;
}

float UIBulletTracker::Share() const {
  return _max > 0 ? static_cast<float>(Count()) / static_cast<float>(_max) : 0.0f;
}
