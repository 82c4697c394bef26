/*
 * Ties pausing and muffling to the panel being enabled, so however it closes, OnDisable undoes
 * both.
 */
#include "meta/UIPause.h"

#include "core/Gameplay.h"
#include "core/audio/Sounds.h"

ENG_REGISTER(UIPause)

void UIPause::OnEnable() {
  Gameplay::Pause();
  Sounds::Muffle(true);
}

void UIPause::OnDisable() {
  Gameplay::Unpause();
  Sounds::Muffle(false);
}

void UIPause::Resume() {
  // After Home has been tapped, Resume does nothing while the fade runs.
  if (!_leaving) Hide();
}

void UIPause::Home() {
  if (_leaving) return;
  _leaving = true;
  Gameplay::RestartWithFade();
}
