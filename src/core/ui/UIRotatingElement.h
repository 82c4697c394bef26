#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "tween/Tween.h"
#include "ui/IBeginDragHandler.h"
#include "ui/IDragHandler.h"
#include "ui/IEndDragHandler.h"

namespace eng {
class RectTransform;
}

// Turns a 3D preview by dragging on the element: a horizontal drag turns it about y, a vertical
// drag about x, within optional limits. Letting go throws it on by the last drag step, then it
// returns to where it started or, with auto-rotation, swings on in the auto-rotation's direction.
class UIRotatingElement : public eng::Behaviour,
                          public eng::IBeginDragHandler,
                          public eng::IDragHandler,
                          public eng::IEndDragHandler {
  ENG_OBJECT(UIRotatingElement, eng::Behaviour)

 public:
  eng::Ref<eng::RectTransform> target;
  bool allowVertical = false;
  bool allowHorizontal = false;
  // Degrees either way from 0; -1 is no limit.
  float limitVertical = -1;
  float limitHorizontal = -1;
  // Degrees per pixel of drag.
  float rotationSpeed = 1;
  bool autoRotateHorizontal = false;
  bool autoRotateVertical = false;
  // Degrees per second.
  float autoRotateHorizontalSpeed = 0;
  float autoRotateVerticalSpeed = 0;

  bool rotating = false;
  eng::Vector2 lastDelta;
  eng::Vector3 initialRotation;
  // Angles in -180..180, so that the limits hold on both sides of 0.
  eng::Vector3 lastRotation;

  eng::Event<> OnDragStarted;
  eng::Event<> OnDragEnded;

  // Adds `angle` degrees about the local up axis over `duration`.
  eng::Tween Spin(float angle, float duration);
  // Completes and kills the target's tweens.
  void Kill();

  void OnBeginDrag(const eng::PointerEventData& pointer) override;
  void OnDrag(const eng::PointerEventData& pointer) override;
  void OnEndDrag(const eng::PointerEventData& pointer) override;

  static void Reflect(eng::TypeBuilder<UIRotatingElement>& t) {
    t.Field("target", &UIRotatingElement::target)
        .Field("allowVertical", &UIRotatingElement::allowVertical)
        .Field("allowHorizontal", &UIRotatingElement::allowHorizontal)
        .Field("limitVertical", &UIRotatingElement::limitVertical)
        .Field("limitHorizontal", &UIRotatingElement::limitHorizontal)
        .Field("rotationSpeed", &UIRotatingElement::rotationSpeed)
        .Field("autoRotateHorizontal", &UIRotatingElement::autoRotateHorizontal)
        .Field("autoRotateVertical", &UIRotatingElement::autoRotateVertical)
        .Field("autoRotateHorizontalSpeed", &UIRotatingElement::autoRotateHorizontalSpeed)
        .Field("autoRotateVerticalSpeed", &UIRotatingElement::autoRotateVerticalSpeed)
        .Method("Kill", &UIRotatingElement::Kill);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool missingTargetLogged_ = false;
};
