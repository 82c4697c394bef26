#pragma once

#include "ui/PointerEventData.h"

namespace eng {

// The dragging pointer went up. Sent to the drag object's enabled components implementing this,
// after the pointer-up and click events.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& pointer) = 0;
};

}  // namespace eng
