#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace eng {

class Scene;
class Transform;

// An object of the scene: a transform, components, a name, a layer, a tag and an active flag.
// The scene owns game objects; create them with Create or Instantiate, never with new.
class GameObject : public Object {
  ENG_OBJECT(GameObject, Object)

 public:
  static constexpr TypeKind kKind = TypeKind::GameObject;

  ~GameObject() override;

  // A new empty object in the active scene, or under `parent` (keeping a local placement of zero).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Deactivating runs OnDisable below and stops routines there; activating runs Awake (first
  // time) and OnEnable, parent first.
  void SetActive(bool active);

  Transform* GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }
  bool IsDestroyPending() const override { return destroyPending_; }

  // Adds a component; Awake and OnEnable run before it returns when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  // Queries: self first, components in order; children depth-first pre-order.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const { return components_[index].get(); }

  // Adds a component of a reflected type by its type information (content loading).
  Component* AddComponentOfType(const TypeInfo& type);

  // Every object of every loaded scene, in hierarchy order (roots in order, depth-first).
  static std::vector<GameObject*> AllObjects(bool includeInactive = false);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // A root object by name, or a path from a root ("UI/Canvas/Panel"); active objects only.
  static GameObject* Find(std::string_view path);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  // Content may switch an object on or off from a wired call: {"target": ..., "method":
  // "SetActive", "argument": true}.
  static void Reflect(TypeBuilder<GameObject>& t) { t.Method("SetActive", &GameObject::SetActive); }

 private:
  friend class Lifecycle;
  friend class Transform;
  friend class SceneManager;

  GameObject();
  Component* Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_ = "GameObject";
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when placed in a scene
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  size_t storeIndex_ = 0;
};

}  // namespace eng

#include "engine/GameObject.inl"
