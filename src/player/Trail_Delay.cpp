#include "player/Trail_Delay.h"

#include "anim/TrailRenderer.h"
#include "tween/Tweens.h"

ENG_REGISTER(Trail_Delay);

void Trail_Delay::Start() {
  eng::TrailRenderer* shown = trail.Get();
  if (shown == nullptr) return;
  // This delay replaces any shorter one a projectile set on the same trail.
  eng::Tweens::KillTarget(shown);
  shown->SetEnabled(false);
  StartRoutine(ShowLater());
}

eng::Routine Trail_Delay::ShowLater() {
  co_await eng::WaitSeconds{time};
  if (eng::TrailRenderer* shown = trail.Get()) shown->SetEnabled(true);
}
