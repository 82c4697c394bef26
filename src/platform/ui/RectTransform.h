#pragma once

#include <array>

#include "engine/Component.h"
#include "math/Ray.h"
#include "math/Rect.h"
#include "math/Vector2.h"
#include "math/Vector3.h"

namespace eng {

class Canvas;

// The rectangle of an interface element, a component next to the object's Transform.
//
// The Transform stays the one truth for placement: position, rotation and scale are the
// Transform's, and tweens or code that move the Transform move the element. The rectangle adds
// anchors, a pivot and a size delta. Its anchored position is a view of the Transform's local x
// and y: the offset of the pivot from the anchor reference point, which lies between the anchor
// corners in the parent's rectangle at the pivot's fraction. Local z is left alone.
//
// Anchors and pivot are fractions (0..1) of the parent's rectangle and of the element's own;
// sizes are in the parent's local units (canvas units below a canvas). The rectangle's own size is
// the anchors' span of the parent's size plus the size delta. An element whose parent has no
// RectTransform measures against a zero rectangle at the parent's origin.
//
// Changing the anchors, pivot or size keeps the anchored position of this element and of every
// element below it, as a resized parent does.
class RectTransform : public Component {
  ENG_OBJECT(RectTransform, Component)

 public:
  RectTransform() { anchored_.owner = this; }

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& anchor);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& sizeDelta);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);
  // The same inside the parent's rectangle the caller already holds (its GetRect), so that the
  // children of one parent are placed without measuring it again for each.
  void SetAnchoredPosition(const Vector2& position, const Rect& parentRect);

  // The rectangle in the element's local space (the pivot is the origin).
  Rect GetRect() const { return RectIn(ParentRect()); }
  // The rectangle the element has inside a parent rectangle `parentRect`.
  Rect RectIn(const Rect& parentRect) const;
  Vector2 Size() const { return GetRect().Size(); }
  // Sets the size with the current anchors (the size delta makes up the difference).
  void SetSize(const Vector2& size);

  // The parent's RectTransform, or null.
  RectTransform* ParentRectTransform() const;
  // The parent's rectangle in the parent's local space; zero without a parent RectTransform.
  Rect ParentRect() const;

  // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> LocalCorners() const;
  std::array<Vector3, 4> WorldCorners() const;

  // The root canvas the element is drawn on, or null.
  Canvas* GetCanvas() const;
  // Where the screen point meets the element's plane, in the element's local space, through its
  // canvas (and the canvas's camera). False when there is no canvas or the point misses the plane.
  bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;
  bool ContainsScreenPoint(const Vector2& screenPoint) const;
  // The smallest screen rectangle, in pixels from the bottom-left corner, holding the element as
  // its canvas shows it: through the canvas's camera, or as laid out on an overlay canvas.
  Rect ScreenRect() const;

  // Where `ray` meets the plane of a rectangle whose local origin and (scaled) local x and y axes
  // lie at `origin`, `xAxis` and `yAxis` in world space, in that local space. With `bothWays` the
  // ray counts as a whole line; without it, points behind the origin miss. False for a ray along
  // the plane.
  static bool RayToLocalPoint(const Vector3& origin, const Vector3& xAxis, const Vector3& yAxis,
                              const Ray& ray, bool bothWays, Vector2& localPoint);

  void Awake() override;

  // The serialized anchored position: read from content and applied when the element wakes, so
  // that the parent's rectangle is known; written from the live placement.
  struct AnchoredField {
    const RectTransform* owner = nullptr;
    Vector2 pending;
    bool hasPending = false;
  };

  static void Reflect(TypeBuilder<RectTransform>& t);

 private:
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Keeps this element's anchored position and the layout below it across `change`.
  template <class Change>
  void Reshape(Change change);
  // The parent's rectangle changed from `before` to `after`: keep the anchored positions.
  void FollowParent(const Rect& before, const Rect& after);
  void SetLocalXY(const Vector2& xy);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  AnchoredField anchored_;
};

}  // namespace eng
