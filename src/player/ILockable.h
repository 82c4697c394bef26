#pragma once

#include "math/Vector3.h"

// A target that lock-on crosshairs mark and seeking rockets chase.
class ILockable {
 public:
  virtual ~ILockable() = default;
  // The point to aim at now.
  virtual eng::Vector3 ReturnTarget() = 0;
  // Still worth chasing: a dead or destroyed target answers false.
  virtual bool AliveCheck() = 0;
};
