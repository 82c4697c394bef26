/*
 * Hands the collected lock-on targets to the rocket being fired.
 */
#include "player/GunTriangleLauncher.h"

#include "player/SplittingProjectile.h"

ENG_REGISTER(GunTriangleLauncher);

eng::GameObject* GunTriangleLauncher::GetPlayerBullet(const eng::Vector3& position) {
  eng::GameObject* bullet = Gun::GetPlayerBullet(position);
  if (bullet != nullptr) {
    if (auto* rocket = bullet->GetComponent<SplittingProjectile>())
      rocket->SetDestinations(destinations);
  }
  // Cleared even when no bullet was made, so old locks don't carry over.
  destinations.clear();
  return bullet;
}
