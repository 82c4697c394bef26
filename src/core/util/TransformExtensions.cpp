/*
 * Walks, searches and empties transform hierarchies, and measures interface rectangles. The
 * searches look below the given transform and do not test it.
 */
#include "core/util/TransformExtensions.h"

#include "core/util/Utilities.h"
#include "engine/Instantiate.h"
#include "engine/Screen.h"
#include "ui/RectTransform.h"

using namespace eng;

namespace {
// Adds a parent before its own descendants, so the results come in depth-first order.
void CollectTagged(const Transform* parent, std::string_view tag, std::vector<GameObject*>& out) {
  for (const Transform* child : parent->Children()) {
    if (child->GetGameObject()->CompareTag(tag)) out.push_back(child->GetGameObject());
    CollectTagged(child, tag, out);
  }
}
}  // namespace

void TransformExtensions::DestroyAllChildren(Transform* transform) {
  // Counting up reaches each child only while Destroy leaves the child list unchanged during the
  // loop.
  for (int i = 0; i < transform->ChildCount(); ++i)
    Destroy(transform->GetChild(i)->GetGameObject());
}

void TransformExtensions::DestroyAllChildrenImmediate(Transform* transform) {
  // Each detach shortens the list, so the index runs down. Once detached, the children no longer
  // count under the parent when this returns.
  for (int i = transform->ChildCount() - 1; i >= 0; --i) {
    GameObject* child = transform->GetChild(i)->GetGameObject();
    child->SetActive(false);
    child->GetTransform()->SetParent(nullptr);
    Destroy(child);
  }
}

void TransformExtensions::SetLayerRecursively(GameObject* object, int layer) {
  Utilities::SetLayer(object, layer);
}

Vector3 TransformExtensions::RectWorldCornersCenter(const RectTransform* rect) {
  // `corners` is not a local variable, so each call overwrites the previous corners.
  corners = rect->WorldCorners();
  return (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
}

// Takes world units as pixels and flips y to count from the top. On a screen 1080 high, a 50 by 40
// rectangle at (100, 200) with a centred pivot gives x = 75 and y = 1080 - 200 - 20 = 860.
Rect TransformExtensions::RectTransformToScreenSpace(const RectTransform* rect) {
  const Transform* t = rect->GetTransform();
  const Vector2 size = Vector2::Scale(rect->Size(), Vector2(t->LossyScale()));
  const Vector3 position = t->Position();
  const Vector2 pivot = rect->Pivot();
  return {position.x - pivot.x * size.x,
          static_cast<float>(Screen::Height()) - position.y - (1.0f - pivot.y) * size.y, size.x,
          size.y};
}

Transform* TransformExtensions::GetFirstChild(const Transform* transform) {
  return transform->GetChild(0);
}

// Direct children are checked before going deeper, but each branch is then searched to its end. A
// match three levels down in the first branch therefore wins over one two levels down in the
// second.
Transform* TransformExtensions::FindDeepChild(const Transform* transform, std::string_view name) {
  for (Transform* child : transform->Children()) {
    if (child->GetGameObject()->Name() == name) return child;
  }
  for (const Transform* child : transform->Children()) {
    if (Transform* found = FindDeepChild(child, name)) return found;
  }
  return nullptr;
}

Transform* TransformExtensions::FindClosest(const std::vector<Transform*>& transforms,
                                            const Vector3& position) {
  Transform* closest = nullptr;
  float best = 0;
  for (Transform* t : transforms) {
    if (t == nullptr) continue;
    // Squared distances order the same way as distances and save the square root.
    const float d = (t->Position() - position).SqrMagnitude();
    // The strict comparison keeps the earlier entry on a tie; with no usable entry the result is
    // null.
    if (closest == nullptr || d < best) {
      closest = t;
      best = d;
    }
  }
  return closest;
}

std::vector<GameObject*> TransformExtensions::FindObjectsWithTag(const Transform* root,
                                                                 std::string_view tag) {
  std::vector<GameObject*> found;
  CollectTagged(root, tag, found);
  return found;
}
