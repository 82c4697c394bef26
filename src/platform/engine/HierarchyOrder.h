#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace eng {

// The place of a component in a walk over the loaded scenes (in their order, each depth first
// from its roots, an object's own components in order before its children), comparable
// lexicographically; empty for one in no loaded scene.
std::vector<int> HierarchyKey(const Component& component);

// `components` in the order that walk finds them (the order of GameObject::FindObjectsOfType),
// leaving out those being destroyed or in no loaded scene. For short lists kept live, where a
// walk over every object would cost far more.
template <class T>
std::vector<T*> InHierarchyOrder(const std::vector<T*>& components) {
  std::vector<std::pair<std::vector<int>, T*>> keyed;
  keyed.reserve(components.size());
  for (T* c : components) {
    if (c->IsDestroyPending()) continue;
    std::vector<int> key = HierarchyKey(*c);
    if (!key.empty()) keyed.emplace_back(std::move(key), c);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T*> out;
  out.reserve(keyed.size());
  for (auto& [key, c] : keyed)
    out.push_back(c);
  return out;
}

}  // namespace eng
