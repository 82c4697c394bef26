#pragma once

#include "engine/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace eng {

// Creates objects from a template, or copies a live object. Every new component has had Awake
// and OnEnable (when active) before these return, parent first, components in order.
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
  return ContentLoader::Instantiate(t, parent, worldPositionStays);
}

// At a world position and rotation (under `parent` when given).
inline GameObject* Instantiate(const Template& t, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
  Lifecycle::BeginBuild();
  GameObject* g = ContentLoader::Instantiate(t, parent, false);
  Lifecycle::EndBuild();
  if (g == nullptr) return nullptr;
  g->GetTransform()->SetPositionAndRotation(position, rotation);
  Lifecycle::Activate(g);
  return g;
}

inline GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
  return ContentLoader::Clone(original, parent, worldPositionStays);
}

// A copy of the object `original` is on, returning the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
  if (original == nullptr) return nullptr;
  GameObject* source = original->GetGameObject();
  size_t index = 0;
  while (index < source->ComponentCount() && source->ComponentAt(index) != original)
    ++index;
  GameObject* copy = ContentLoader::Clone(source, parent, worldPositionStays);
  if (copy == nullptr || index >= copy->ComponentCount()) return nullptr;
  return dynamic_cast<T*>(copy->ComponentAt(index));
}

// Destroys at the end of the frame (or after `delaySeconds` of scaled time); idempotent.
inline void Destroy(Object* object, float delaySeconds = 0) {
  Lifecycle::Destroy(object, delaySeconds);
}

}  // namespace eng
