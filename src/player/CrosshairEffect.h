#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "math/Vector3.h"

// The spread of a crosshair: each shot pushes its children out along their own up direction,
// and the spread closes again over time. The crosshair set drives it every frame, so a hidden
// crosshair closes as well.
class CrosshairEffect : public eng::Behaviour {
  ENG_OBJECT(CrosshairEffect, eng::Behaviour)

 public:
  // Widest spread, in interface units.
  float maxIncrease = 50;
  float increasePerShot = 10;
  // Spread closed per second.
  float returnSpeed = 2;

  void OnShoot();
  // Places the children for the spread now, then closes it by `delta` seconds' worth.
  void GameUpdate(float delta);
  float Increase() const { return _increase; }

  static void Reflect(eng::TypeBuilder<CrosshairEffect>& t) {
    t.Field("maxIncrease", &CrosshairEffect::maxIncrease)
        .Field("increasePerShot", &CrosshairEffect::increasePerShot)
        .Field("returnSpeed", &CrosshairEffect::returnSpeed);
  }

 protected:
  void Awake() override;

 private:
  // The children's anchored positions at creation, by sibling index.
  std::vector<eng::Vector3> _initialPositions;
  float _increase = 0;
  // The children were last placed with the spread closed.
  bool _placedAtRest = false;
};
