/*
 * Keeps a line's points, widths and colours, and computes the box around the points. The point
 * count is set first and the points filled in by index, since writing a point never grows the
 * list.
 */
#include "anim/LineRenderer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Transform.h"

ENG_REGISTER(eng::LineRenderer);

namespace eng {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Field("loop", &LineRenderer::loop_)
      .Field("startWidth", &LineRenderer::startWidth_)
      .Field("endWidth", &LineRenderer::endWidth_)
      .Field("startColor", &LineRenderer::startColor_)
      .Field("endColor", &LineRenderer::endColor_);
}

void LineRenderer::SetPositionCount(int count) {
  // Clamped before the cast, as a negative int would become a huge size_t. Shrinking keeps the
  // leading points.
  positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= PositionCount()) {
    Log::Error("line on \"{}\": point {} is outside its {} points", Name(), index, PositionCount());
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vector3();
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth_ = start;
  endWidth_ = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  startColor_ = start;
  endColor_ = end;
}

Bounds LineRenderer::GetLocalBounds() const {
  if (positions_.empty()) return Bounds();
  const Transform* t = GetTransform();
  // The box is in object space, so world points are converted one by one before they are enclosed.
  auto local = [&](const Vector3& p) { return useWorldSpace_ ? t->InverseTransformPoint(p) : p; };
  // Starts as a zero-size box at the first point, so the origin is not drawn in: local x values 2
  // and 4 span 2 to 4.
  Bounds box(local(positions_.front()), Vector3());
  for (const Vector3& p : positions_)
    box.Encapsulate(local(p));
  return box;
}

}  // namespace eng
