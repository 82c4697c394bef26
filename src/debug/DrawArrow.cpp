/*
 * Builds an arrow out of plain rays and sends them to the gizmo drawing or to the debug lines. The
 * public overloads end in one template, which computes the rays and hands each to the callable it
 * is given, so both outputs have the same shape. The overloads without a colour read the current
 * gizmo colour and forward it.
 */
#include "debug/DrawArrow.h"

#include "engine/DebugDraw.h"
#include "math/Quaternion.h"

namespace {

// The shaft, then the head: four rays leaning back from the point at `arrowPosition` of the way,
// pitched and yawed both ways by the head angle.
template <class DrawRay>
void DrawArrowRays(const eng::Vector3& pos, const eng::Vector3& direction, float arrowHeadLength,
                   float arrowHeadAngle, float arrowPosition, const DrawRay& drawRay) {
  drawRay(pos, direction);
  // A zero vector gives no direction to look along, so the head is left out.
  if (direction == eng::Vector3::zero()) return;
  const eng::Quaternion look = eng::Quaternion::LookRotation(direction);
  const eng::Vector3 start = pos + direction * arrowPosition;
  for (const eng::Vector3& euler :
       {eng::Vector3(arrowHeadAngle, 0, 0), eng::Vector3(-arrowHeadAngle, 0, 0),
        eng::Vector3(0, arrowHeadAngle, 0), eng::Vector3(0, -arrowHeadAngle, 0)}) {
    // The rotations take effect from right to left: back is tilted by the head angle, then turned
    // into the arrow's direction. With pos at the origin, direction (0, 0, 2), position 0.5,
    // length 0.25 and angle 20, the rays start at (0, 0, 1) and end about 0.235 behind it and
    // 0.086 off the axis.
    drawRay(start, look * eng::Quaternion::Euler(euler) * eng::Vector3::back() * arrowHeadLength);
  }
}

}  // namespace

void DrawArrow::ForGizmo(const eng::Vector3& pos, const eng::Vector3& direction,
                         float arrowHeadLength, float arrowHeadAngle, float arrowPosition) {
  ForGizmo(pos, direction, eng::DebugDraw::GizmoColor(), arrowHeadLength, arrowHeadAngle,
           arrowPosition);
}

void DrawArrow::ForGizmo(const eng::Vector3& pos, const eng::Vector3& direction,
                         const eng::Color& color, float arrowHeadLength, float arrowHeadAngle,
                         float arrowPosition) {
  // The colour stays set after the call, so later gizmos are drawn in it until it is changed.
  eng::DebugDraw::SetGizmoColor(color);
  DrawArrowRays(pos, direction, arrowHeadLength, arrowHeadAngle, arrowPosition,
                &eng::DebugDraw::GizmoRay);
}

void DrawArrow::ForDebug(const eng::Vector3& pos, const eng::Vector3& direction,
                         float arrowHeadLength, float arrowHeadAngle, float arrowPosition) {
  ForDebug(pos, direction, eng::DebugDraw::GizmoColor(), arrowHeadLength, arrowHeadAngle,
           arrowPosition);
}

void DrawArrow::ForDebug(const eng::Vector3& pos, const eng::Vector3& direction,
                         const eng::Color& color, float arrowHeadLength, float arrowHeadAngle,
                         float arrowPosition) {
  DrawArrowRays(pos, direction, arrowHeadLength, arrowHeadAngle, arrowPosition,
                [&color](const eng::Vector3& from, const eng::Vector3& ray) {
                  eng::DebugDraw::Ray(from, ray, color);
                });
}
