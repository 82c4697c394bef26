#include "engine/HierarchyOrder.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace eng {

std::vector<int> HierarchyKey(const Component& component) {
  const GameObject& object = *component.GetGameObject();
  int slot = 0;
  while (object.ComponentAt(static_cast<size_t>(slot)) != &component)
    ++slot;
  // Read from the end: the component's slot after a marker below every sibling index, so an
  // object's components come before its children; then the path up to the root.
  std::vector<int> key{slot, -1};
  const Transform* t = object.GetTransform();
  for (; t->Parent() != nullptr; t = t->Parent())
    key.push_back(t->GetSiblingIndex());
  key.push_back(t->GetSiblingIndex());
  const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  const auto scene = std::find(scenes.begin(), scenes.end(), t->GetGameObject()->GetScene());
  if (scene == scenes.end() || *scene == nullptr) return {};
  key.push_back(static_cast<int>(scene - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace eng
