#pragma once

struct DeadlyPhysicsData;

// Something a flying heavy object can kill on impact; it decides itself how hard a hit must be.
class IPhysicsKillable {
 public:
  virtual ~IPhysicsKillable() = default;
  // The record is valid for the call only.
  virtual void OnPhysicsHit(const DeadlyPhysicsData& data) = 0;
};
