#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

namespace eng {

class GameObject;
class Transform;

// A piece of behaviour or data attached to a game object; owned by it.
//
// Lifecycle, in the order the engine calls it (each hook's contract says what exists then):
// - Awake: once, when the object is first active in the hierarchy (also for a disabled
//   component). Fields from content are read and references inside the file are linked; other
//   components of the same Instantiate may not have had their Awake yet.
// - OnEnable: each time the component becomes enabled and active in the hierarchy, right after
//   Awake the first time. Subscribe to events here.
// - Start: once, before the first FixedUpdate or Update of an enabled component; every object
//   of the same Instantiate has had Awake and OnEnable.
// - FixedUpdate: each fixed step, before the physics world steps (Time::DeltaTime() is the step).
// - Update: each frame. LateUpdate: each frame after every Update, routine and tween.
// - OnBeforeRender: last call of the frame before the end-of-frame work.
// - OnDisable: when the component is disabled, its object deactivated, or before OnDestroy.
//   Unsubscribe here.
// - OnDestroy: once, when the component or its object is destroyed (end of frame), only if Awake
// ran.
// - OnApplicationPause(true/false), OnApplicationQuit: sent to every enabled, active component.
// A component may destroy or deactivate its own object inside Awake or OnEnable; the rest of that
// object's creation sequence then stops.
// Per-frame hooks cost nothing for types that do not override them.
class Component : public Object {
  ENG_OBJECT(Component, Object)

 public:
  static constexpr TypeKind kKind = TypeKind::Component;
  using LifecycleRoot = Component;

  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  // Inline and kept on the component: hot loops read it for many components a frame, and a trip
  // through the object would touch one more cache line each time.
  Transform* GetTransform() const { return transform_; }
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // Enabled flag: components without one (Transform) are always enabled.
  virtual bool Enabled() const { return true; }
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;
  // Awake has run.
  bool IsAwake() const { return awoken_; }
  // Destroy has been asked for (it takes effect at the end of the frame).
  bool IsDestroyPending() const override { return destroyPending_; }
  // GetType() without the virtual call, for walks that look at every component of many objects.
  const TypeInfo& CachedType() const { return *type_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnBeforeRender() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, which never changes
  // GetType() without the virtual call, for the component queries that test every component.
  const TypeInfo* type_ = nullptr;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable did not yet
  bool started_ = false;
  bool startPending_ = false;
  bool destroyPending_ = false;
  int listIndex_[4] = {-1, -1, -1, -1};  // position in the per-frame call lists
};

}  // namespace eng
