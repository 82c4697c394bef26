/*
 * Appends gizmo and debug rays to one shared list, and registers during static initialisation the
 * system that empties it every frame.
 */
#include "engine/DebugDraw.h"

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/ResetRegistry.h"

namespace eng {

namespace {

class DebugDrawSystem : public EngineSystem {
 public:
  // Clearing as a frame begins, not as it ends, leaves a finished frame's lines readable between
  // steps.
  void OnInput() override { DebugDraw::Clear(); }
};

DebugDrawSystem debugDrawSystem;
const bool kDebugDrawSystem = (Engine::AddSystem(&debugDrawSystem), true);
const bool kDebugDrawReset = (ResetRegistry::Add(&DebugDraw::Reset), true);

}  // namespace

void DebugDraw::GizmoRay(const Vector3& from, const Vector3& direction) {
  lines_.push_back({from, from + direction, gizmoColor_, true});
}

void DebugDraw::Ray(const Vector3& from, const Vector3& direction, const Color& color) {
  lines_.push_back({from, from + direction, color, false});
}

void DebugDraw::Reset() {
  gizmoColor_ = Color::white();
  lines_.clear();
}

}  // namespace eng
