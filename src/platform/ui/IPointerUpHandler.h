#pragma once

#include "ui/PointerEventData.h"

namespace eng {

// The pointer that went down on the element went up, wherever it is now, or a drag took the
// pointer over. Sent to the pressed object's enabled components implementing this.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

}  // namespace eng
