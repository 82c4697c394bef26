#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector3.h"
#include "ui/RectTransform.h"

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
  // The rectangle of `t`: the one found at creation while it is still the one in use.
  static eng::RectTransform* RectOf(eng::Transform* t, const eng::Ref<eng::RectTransform>& known);

  // The children's anchored positions at creation, by sibling index.
  std::vector<eng::Vector3> _initialPositions;
  // Their rectangles and this one's, found at creation: placing the spread each frame would
  // otherwise search every child's components.
  std::vector<eng::Ref<eng::RectTransform>> _rects;
  eng::Ref<eng::RectTransform> _rect;
  float _increase = 0;
  // The children were last placed with the spread closed.
  bool _placedAtRest = false;
};
