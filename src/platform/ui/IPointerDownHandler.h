#pragma once

#include "ui/PointerEventData.h"

namespace eng {

// A pointer went down over the element. The event goes to the nearest object, from the hit
// element upwards, with an enabled component implementing this; every such component on that
// object is called. That object becomes the pointer's pressed object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

}  // namespace eng
