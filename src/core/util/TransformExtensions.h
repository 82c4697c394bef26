#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Rect.h"
#include "math/Vector3.h"

namespace eng {
class RectTransform;
}

// Hierarchy helpers: clearing children, layers, and finding children by name, type or tag.
class TransformExtensions {
 public:
  // Destroys every child's object (at the end of the frame, so they are still there until then).
  static void DestroyAllChildren(eng::Transform* transform);
  // Every child leaves the hierarchy and is switched off at once, last index first; the engine
  // frees them at the end of the frame like any destroy.
  static void DestroyAllChildrenImmediate(eng::Transform* transform);
  // The object and everything below it, inactive ones included, get the layer.
  static void SetLayerRecursively(eng::GameObject* object, int layer);

  // The mean of the rectangle's four world corners.
  static eng::Vector3 RectWorldCornersCenter(const eng::RectTransform* rect);
  // The rectangle on the screen from its position, its size times the world scale and its pivot,
  // with y measured from the top of the screen.
  static eng::Rect RectTransformToScreenSpace(const eng::RectTransform* rect);

  // Child 0, or null.
  static eng::Transform* GetFirstChild(const eng::Transform* transform);
  // A direct child of that name, else the first match depth-first in child order; null if none.
  static eng::Transform* FindDeepChild(const eng::Transform* transform, std::string_view name);
  // The component on the first direct child that has one, else the first found below the
  // children that have children of their own; null if none.
  template <class T>
  static T* FindChildWithType(const eng::Transform* transform) {
    for (const eng::Transform* child : transform->Children()) {
      if (T* found = child->GetGameObject()->GetComponent<T>()) return found;
    }
    for (const eng::Transform* child : transform->Children()) {
      if (child->ChildCount() == 0) continue;
      if (T* found = FindChildWithType<T>(child)) return found;
    }
    return nullptr;
  }

  // The nearest transform to `position` (the first of equals); null for an empty list.
  static eng::Transform* FindClosest(const std::vector<eng::Transform*>& transforms,
                                     const eng::Vector3& position);
  // Objects below `root` (the root itself not tested), in hierarchy order, carrying the tag.
  static std::vector<eng::GameObject*> FindObjectsWithTag(const eng::Transform* root,
                                                          std::string_view tag);

 private:
  // Scratch for rectangle corners.
  static inline std::array<eng::Vector3, 4> corners;
};
