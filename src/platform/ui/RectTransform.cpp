/*
 * Places a rectangle relative to its parent's and converts screen points to its local plane. The
 * Transform's local position stores the place; the anchored position is worked out from it, except
 * while a loaded value waits for Awake. Setters of anchors, pivot and size go through Reshape,
 * which keeps the anchored position and passes a changed rectangle down through FollowParent.
 * Screen points become rays from the root canvas, intersected with the rectangle's plane.
 */
#include "ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "math/Matrix4x4.h"
#include "ui/Canvas.h"

namespace eng {

// Reading only parks the value, because turning it into a local position needs the parent's
// rectangle; Awake does that. Writing asks the owner, since `pending` goes stale once the
// Transform moves.
template <>
struct Serializer<RectTransform::AnchoredField> {
  static bool Read(RectTransform::AnchoredField& v, const Json& j, ReadContext& ctx) {
    Vector2 read;
    if (!Serializer<Vector2>::Read(read, j, ctx)) return false;
    v.pending = read;
    v.hasPending = true;
    return true;
  }
  static void Write(const RectTransform::AnchoredField& v, Json& j, WriteContext& ctx) {
    Serializer<Vector2>::Write(v.owner->AnchoredPosition(), j, ctx);
  }
};

ENG_REGISTER(RectTransform)

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("sizeDelta", &RectTransform::sizeDelta_)
      .Field("anchoredPosition", &RectTransform::anchored_);
}

void RectTransform::Awake() {
  if (!anchored_.hasPending) return;
  anchored_.hasPending = false;
  SetLocalXY(AnchorReference(ParentRect()) + anchored_.pending);
}

// The point between the two anchors, picked by the pivot, from which the anchored position is
// measured. For a parent from 0 to 400 across, anchors 0.25 and 0.75 give 100 and 300, and pivot
// 0.5 then gives 200.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vector2 low = parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorMin_);
  const Vector2 high = parentRect.Min() + Vector2::Scale(parentRect.Size(), anchorMax_);
  return low + Vector2::Scale(high - low, pivot_);
}

// The result has the pivot at its origin. In a 400-wide parent, anchors 0 and 1 with size delta
// -20 give a width of 380; pivot 0.5 puts it from -190 to 190.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vector2 size = Vector2::Scale(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-Vector2::Scale(size, pivot_), size);
}

void RectTransform::SetLocalXY(const Vector2& xy) {
  Transform* t = GetTransform();
  const Vector3 local = t->LocalPosition();
  if (local.x == xy.x && local.y == xy.y) return;
  t->SetLocalPosition(Vector3(xy.x, xy.y, local.z));
}

Vector2 RectTransform::AnchoredPosition() const {
  if (anchored_.hasPending) return anchored_.pending;
  return Vector2(GetTransform()->LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  SetAnchoredPosition(position, ParentRect());
}

void RectTransform::SetAnchoredPosition(const Vector2& position, const Rect& parentRect) {
  // A loaded value still waiting must be dropped, or Awake would overwrite this position.
  anchored_.hasPending = false;
  SetLocalXY(AnchorReference(parentRect) + position);
}

template <class Change>
void RectTransform::Reshape(Change change) {
  const Rect parent = ParentRect();
  const Rect before = RectIn(parent);
  // Must be read before the change, as it is measured with the old anchors and pivot.
  const Vector2 anchored = AnchoredPosition();
  change();
  if (!anchored_.hasPending) SetLocalXY(AnchorReference(parent) + anchored);
  const Rect after = RectIn(parent);
  // A pivot change alone moves the rectangle's origin, so children follow even when the size stays
  // the same.
  if (after == before) return;
  for (Transform* child : GetTransform()->Children()) {
    if (auto* rt = child->GetGameObject()->GetComponent<RectTransform>())
      rt->FollowParent(before, after);
  }
}

void RectTransform::FollowParent(const Rect& before, const Rect& after) {
  const Rect oldRect = RectIn(before);
  const Rect newRect = RectIn(after);
  if (!anchored_.hasPending) {
    // ParentRect would already give the new rectangle, so the offset is measured against `before`.
    // Anchored to the right edge at -10, an element moves from 390 to 590 when its parent grows
    // from 0..400 to 0..600.
    const Vector2 anchored = Vector2(GetTransform()->LocalPosition()) - AnchorReference(before);
    SetLocalXY(AnchorReference(after) + anchored);
  }
  // An element with equal anchors has the same rectangle in any parent, so the walk stops there.
  if (newRect == oldRect) return;
  for (Transform* child : GetTransform()->Children()) {
    if (auto* rt = child->GetGameObject()->GetComponent<RectTransform>())
      rt->FollowParent(oldRect, newRect);
  }
}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
  Reshape([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
  Reshape([&] { anchorMax_ = anchor; });
}

void RectTransform::SetPivot(const Vector2& pivot) {
  Reshape([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
  Reshape([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(const Vector2& size) {
  const Vector2 span = Vector2::Scale(ParentRect().Size(), anchorMax_ - anchorMin_);
  SetSizeDelta(size - span);
}

RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = GetTransform()->Parent();
  return parent == nullptr ? nullptr : parent->GetGameObject()->GetComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent == nullptr ? Rect() : parent->GetRect();
}

// The order is bottom-left, top-left, top-right, bottom-right.
std::array<Vector3, 4> RectTransform::LocalCorners() const {
  const Rect r = GetRect();
  return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0),
          Vector3(r.XMax(), r.YMax(), 0), Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  std::array<Vector3, 4> corners = LocalCorners();
  const Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
  for (Vector3& c : corners)
    c = m.MultiplyPoint3x4(c);
  return corners;
}

// Goes on to the outermost canvas, so a nested canvas's own mode and camera do not count.
Canvas* RectTransform::GetCanvas() const {
  const Canvas* nearest = GetGameObject()->GetComponentInParent<Canvas>(true);
  return nearest == nullptr ? nullptr : nearest->RootCanvas();
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
  const Canvas* canvas = GetCanvas();
  Ray ray;
  bool bothWays = false;
  if (canvas == nullptr || !canvas->ScreenRay(screenPoint, ray, bothWays)) return false;
  const Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
  return RayToLocalPoint(m.GetPosition(), Vector3(m.m00, m.m10, m.m20),
                         Vector3(m.m01, m.m11, m.m21), ray, bothWays, localPoint);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

Rect RectTransform::ScreenRect() const {
  const Canvas* canvas = GetCanvas();
  const ICanvasCamera* camera = canvas != nullptr ? canvas->ActiveCamera() : nullptr;
  Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector2 hi(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
  for (const Vector3& corner : WorldCorners()) {
    const Vector3 p = camera != nullptr ? camera->WorldToScreenPoint(corner) : corner;
    lo = Vector2::Min(lo, Vector2(p.x, p.y));
    hi = Vector2::Max(hi, Vector2(p.x, p.y));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::RayToLocalPoint(const Vector3& origin, const Vector3& xAxis,
                                    const Vector3& yAxis, const Ray& ray, bool bothWays,
                                    Vector2& localPoint) {
  // Solve origin + a*u + b*v = ray.origin + t*d for (a, b, t) by Cramer's rule: u and v are the
  // rectangle's scaled local axes, so (a, b) is the local point directly.
  const Vector3& u = xAxis;
  const Vector3& v = yAxis;
  const Vector3 d = ray.direction;
  const Vector3 w = ray.origin - origin;
  const Vector3 vxd = Vector3::Cross(v, d);
  const float det = -Vector3::Dot(u, vxd);
  // Zero when the ray runs along the plane or an axis has zero scale; `localPoint` is then left
  // untouched.
  if (std::fabs(det) < 1e-12f) return false;
  const float t = Vector3::Dot(u, Vector3::Cross(v, w)) / det;
  // From (3, 4, -5) towards +z, an unscaled, unrotated plane at the origin gives det -1, t 5 and
  // the point (3, 4). Towards -z, t is -5: the plane lies behind the ray and counts only with
  // `bothWays`.
  if (!bothWays && t < 0) return false;
  localPoint.x = -Vector3::Dot(w, vxd) / det;
  localPoint.y = -Vector3::Dot(u, Vector3::Cross(w, d)) / det;
  return true;
}

}  // namespace eng
