#pragma once

// Template parts of GameObject and Component; included by GameObject.h.

#include "engine/Scene.h"
#include "engine/Transform.h"

namespace eng {

namespace detail {

// A component as a T, or null. A type that declares itself to the reflection is found on the
// component's reflected chain by pointer compares; dynamic_cast, which compares type names on
// the way, is left for interfaces and undeclared types.
template <class T>
T* ComponentAs(Component* c, [[maybe_unused]] const TypeInfo& type) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Component, U> && requires { typename U::ReflectSelf; }) {
    if constexpr (std::is_same_v<typename U::ReflectSelf, U>)
      return type.DerivesFrom(TypeOf<U>()) ? static_cast<U*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
  static_assert(std::is_same_v<typename T::ReflectSelf, T>,
                "the component type must declare ENG_OBJECT(Type, Base)");
  T* raw = new T(std::forward<Args>(args)...);
  return static_cast<T*>(Attach(std::unique_ptr<Component>(raw)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    if (T* t = detail::ComponentAs<T>(c.get(), *c->type_)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    if (T* t = detail::ComponentAs<T>(c.get(), *c->type_)) out.push_back(t);
  }
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    if (T* t = detail::ComponentAs<T>(c.get(), *c->type_)) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (Transform* child : transform_->children_) {
    child->GetGameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
    const GameObject* g = t->GetGameObject();
    if (!includeInactive && !g->activeInHierarchy_) continue;
    if (T* found = g->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
    const GameObject* g = t->GetGameObject();
    if (!includeInactive && !g->activeInHierarchy_) continue;
    for (T* found : g->GetComponents<T>())
      out.push_back(found);
  }
  return out;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (GameObject* g : AllObjects(includeInactive)) {
    for (const auto& c : g->components_) {
      if (c->destroyPending_) continue;
      if (T* t = detail::ComponentAs<T>(c.get(), *c->type_)) {
        if (includeInactive || c->Enabled()) return t;
      }
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (GameObject* g : AllObjects(includeInactive)) {
    for (const auto& c : g->components_) {
      if (c->destroyPending_) continue;
      if (T* t = detail::ComponentAs<T>(c.get(), *c->type_)) {
        if (includeInactive || c->Enabled()) out.push_back(t);
      }
    }
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng
