#pragma once

#include <vector>

#include "math/Color.h"
#include "math/Vector3.h"

namespace eng {

// One line drawn for a developer's eyes.
struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
  // Drawn as a gizmo (the editor's scene view) rather than as a debug line of the running game.
  bool gizmo = false;

  bool operator==(const DebugLine&) const = default;
};

// Lines drawn for a developer: gizmo rays in the current gizmo colour and debug rays in their own
// colour. Nothing renders them headless; they are kept as records that tools and tests read.
// Every frame starts with none (lines last the frame they were drawn in); Clear empties them at
// once. Main thread only.
class DebugDraw {
 public:
  // White until set; it stays set across frames.
  static Color GizmoColor() { return gizmoColor_; }
  static void SetGizmoColor(const Color& color) { gizmoColor_ = color; }
  // A ray from `from` along `direction` (its length included), in the gizmo colour.
  static void GizmoRay(const Vector3& from, const Vector3& direction);
  static void Ray(const Vector3& from, const Vector3& direction, const Color& color);

  // The lines drawn since the frame began (or the last Clear), in drawing order.
  static const std::vector<DebugLine>& Lines() { return lines_; }
  static void Clear() { lines_.clear(); }
  static void Reset();

 private:
  static inline Color gizmoColor_ = Color::white();
  static inline std::vector<DebugLine> lines_;
};

}  // namespace eng
