#pragma once

#include "ui/PointerEventData.h"

namespace eng {

// The drag of a pointer starts (see IDragHandler). Sent to the drag object's enabled components
// implementing this, before the first OnDrag.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& pointer) = 0;
};

}  // namespace eng
