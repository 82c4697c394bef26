/*
 * Drives a rocket's split with two tween timers. Start sets the split timer and, when there are
 * targets, the warning timer; SelfDestruct then plays the sound, launches the seekers and destroys
 * the rocket. The targets must be set before Start for the warning to be scheduled, while the
 * split looks at the list again when it is due.
 */
#include "player/SplittingProjectile.h"

#include <algorithm>

#include "core/audio/Sounds.h"
#include "core/util/Utilities.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "player/HomingProjectile.h"
#include "tween/Tweens.h"

ENG_REGISTER(SplittingProjectile);

void SplittingProjectile::Start() {
  // Bound to this rocket: a second rocket going must not take this one's timers with it.
  const eng::Ref<SplittingProjectile> self(this);
  eng::Tweens::DelayedCall(
      splitDelay,
      [self] {
        if (SplittingProjectile* rocket = self.Get()) rocket->SelfDestruct();
      },
      true)
      .SetId(kSplitTweenId)
      .SetTarget(this);
  if (enemies.empty()) return;
  // A splitDelay of 1 puts the warning at 0.5 s; a splitDelay of 0.3 would give -0.2, which is
  // raised to 0.
  eng::Tweens::DelayedCall(
      std::max(0.0f, splitDelay - kPreSplitLead),
      [self] {
        if (SplittingProjectile* rocket = self.Get()) rocket->PlayPreDestructSound();
      },
      true)
      .SetId(kPreSplitTweenId)
      .SetTarget(this);
}

void SplittingProjectile::PlayPreDestructSound() {
  Sounds::Play(&Sounds::trianglePreSplit);
}

void SplittingProjectile::SelfDestruct() {
  if (enemies.empty() || Ended()) return;
  Sounds::Play(&Sounds::triangleSplit);
  SpawnProjectiles();
  eng::Destroy(GetGameObject());
}

void SplittingProjectile::SpawnProjectiles() {
  const eng::Template* seeker = childProjectile.Get();
  if (seeker == nullptr || enemies.empty()) {
    eng::Log::Error("Splitting rocket \"{}\" has no seeker template; it splits into nothing",
                    Name());
    return;
  }
  for (size_t k = 0; k < splitPositions.size(); ++k) {
    const eng::Transform* at = splitPositions[k].Get();
    if (at == nullptr) continue;
    eng::GameObject* made =
        Utilities::CreateObject(seeker, at->Position(), at->Rotation(), "Bullet");
    auto* child = made != nullptr ? made->GetComponent<HomingProjectile>() : nullptr;
    if (child == nullptr) {
      eng::Log::Error("Splitting rocket \"{}\": its seeker template {} has no HomingProjectile",
                      Name(), childProjectile.Path());
      // All seekers come from the same template, so the remaining positions would fail alike and
      // the loop ends here.
      if (made != nullptr) eng::Destroy(made);
      return;
    }
    // Three positions and two targets give the indexes 0, 1, 1. The check for empty enemies above
    // keeps size() - 1 from wrapping around.
    child->SetDestination(enemies[std::min(k, enemies.size() - 1)].Get());
    child->SetDamage(GetDamage());
    child->SetOwner(GetOwner());
    // Launched where it is born, so its range counts from there.
    child->MoveTowards(GetSourceGun(), at->Forward(), true);
  }
}

void SplittingProjectile::OnDestroy() {
  // Killing by target spares the timers of other rockets, which carry the same ids.
  eng::Tweens::KillTarget(this);
}
