/*
 * Stacks the children by rewriting each one's anchors, pivot, size and anchored position while a
 * running offset moves along the axis.
 */
#include "ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/RectTransform.h"

namespace eng {

ENG_REGISTER(LayoutGroup)

void LayoutGroup::Arrange() {
  const Transform* self = GetTransform();
  const bool vertical = axis_ == LayoutAxis::Vertical;
  float along = padding_;
  for (int i = 0; i < self->ChildCount(); ++i) {
    GameObject* child = self->GetChild(i)->GetGameObject();
    auto* rect = child->GetComponent<RectTransform>();
    // A child destroyed this frame gives up its place at once.
    if (rect == nullptr || !child->ActiveSelf() || child->IsDestroyPending()) continue;
    // Read before the anchors change, because the size depends on the anchor span; with equal
    // anchors along the axis, the size delta is the whole extent.
    const Vector2 size = rect->Size();
    const float extent = vertical ? size.y : size.x;
    if (vertical) {
      rect->SetAnchorMin({0, 1});
      rect->SetAnchorMax({1, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({-2 * padding_, extent});
      rect->SetAnchoredPosition({0, -along});
    } else {
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({0, 1});
      rect->SetPivot({0, 0.5f});
      rect->SetSizeDelta({extent, -2 * padding_});
      rect->SetAnchoredPosition({along, 0});
    }
    // With padding 10, spacing 5 and heights 40 and 30, the children sit at -10 and -55.
    along += extent + spacing_;
  }
}

}  // namespace eng
