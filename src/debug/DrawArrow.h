#pragma once

#include "math/Color.h"
#include "math/Vector3.h"

// Arrows for a developer's eyes: a ray from a position along a direction with a head of four short
// rays at a fraction of the way (`arrowPosition`, 1 at the tip) leaning back by `arrowHeadAngle`
// degrees. ForGizmo draws gizmo rays (without a colour in the current gizmo colour, with one after
// making it the gizmo colour); ForDebug draws the same as debug lines and leaves the gizmo colour
// as it is. A zero direction draws no head.
class DrawArrow {
 public:
  static void ForGizmo(const eng::Vector3& pos, const eng::Vector3& direction,
                       float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f,
                       float arrowPosition = 1.0f);
  static void ForGizmo(const eng::Vector3& pos, const eng::Vector3& direction,
                       const eng::Color& color, float arrowHeadLength = 0.25f,
                       float arrowHeadAngle = 20.0f, float arrowPosition = 1.0f);
  // In the current gizmo colour.
  static void ForDebug(const eng::Vector3& pos, const eng::Vector3& direction,
                       float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f,
                       float arrowPosition = 1.0f);
  static void ForDebug(const eng::Vector3& pos, const eng::Vector3& direction,
                       const eng::Color& color, float arrowHeadLength = 0.25f,
                       float arrowHeadAngle = 20.0f, float arrowPosition = 1.0f);
};
