#pragma once

#include <cstdint>

#include "math/Ray.h"
#include "math/Vector2.h"
#include "math/Vector3.h"

namespace eng {

class Component;

// What a canvas needs of the camera it is drawn through: the interface knows no camera type, the
// camera module implements this. Screen points are pixels from the bottom-left corner.
class ICanvasCamera {
 public:
  virtual ~ICanvasCamera() = default;

  // The component that implements this (its enabled state and object decide whether it is used).
  virtual const Component* CameraComponent() const = 0;
  virtual Ray ScreenPointToRay(const Vector2& screenPoint) const = 0;
  // z of `screenPoint` is the distance along the camera's forward axis.
  virtual Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const = 0;
  // Pixels from the bottom-left corner; z is the distance along the camera's forward axis.
  virtual Vector3 WorldToScreenPoint(const Vector3& worldPoint) const = 0;
  // Layers the camera draws, one bit per layer.
  virtual uint32_t LayerMask() const = 0;
  // Drawing order: a camera of higher depth draws later, on top.
  virtual float DrawDepth() const = 0;
};

}  // namespace eng
