#pragma once

struct ExplosionData;

// Something an explosion reaches: it decides itself what the blast does to it (an explosion deals
// no damage of its own). One blast reaches each receiver once, however many of its colliders lie
// inside the radius.
class IExplodable {
 public:
  virtual ~IExplodable() = default;
  // The record is valid for the call only.
  virtual void OnExplosion(const ExplosionData& data) = 0;
};
