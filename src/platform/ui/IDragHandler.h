#pragma once

#include "ui/PointerEventData.h"

namespace eng {

// Each move of a dragging pointer, with its delta. The drag belongs to the nearest object, from
// the element the pointer went down on upwards, with an enabled component implementing this; the
// drag starts once the pointer has moved the drag threshold away from where it went down.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& pointer) = 0;
};

}  // namespace eng
