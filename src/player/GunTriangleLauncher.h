#pragma once

#include <vector>

#include "engine/Ref.h"
#include "player/Gun.h"
#include "player/ILockable.h"

// The triangle launcher: its lock-on crosshair fills `destinations`, and each bullet it makes
// takes them along (its splitting rocket gets a copy) and leaves the list empty for the next lock.
class GunTriangleLauncher : public Gun {
  ENG_OBJECT(GunTriangleLauncher, Gun)

 public:
  std::vector<eng::Ref<ILockable>> destinations;

  eng::GameObject* GetPlayerBullet(const eng::Vector3& position) override;
};
