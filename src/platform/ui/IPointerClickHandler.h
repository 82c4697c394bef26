#pragma once

#include "ui/PointerEventData.h"

namespace eng {

// The pointer went up over the same clickable object it went down on, and no drag by another
// object took it over. The clickable object is the nearest one, from the hit element upwards,
// with an enabled component implementing this.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

}  // namespace eng
