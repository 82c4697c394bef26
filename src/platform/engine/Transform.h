#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "math/Matrix4x4.h"
#include "math/Quaternion.h"
#include "math/Vector3.h"

namespace eng {

enum class Space { World, Self };

// Position, rotation and scale of a game object, and its place in the hierarchy. Every game
// object has exactly one, as its first component. Euler angles are degrees, applied z, then x,
// then y, and are reported in 0..360. World readings are cached: a change marks the transform
// and everything below it, and the next reading recomputes from the nearest clean ancestor.
class Transform : public Component {
  ENG_OBJECT(Transform, Component)

 public:
  ~Transform() override;

  Vector3 Position() const {
    UpdateWorld();
    return worldPosition_;
  }
  void SetPosition(const Vector3& position);
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  Quaternion Rotation() const {
    UpdateWorld();
    return worldRotation_;
  }
  void SetRotation(const Quaternion& rotation);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  // World scale, ignoring any skew a rotated parent with non-uniform scale gives.
  Vector3 LossyScale() const {
    UpdateWorld();
    return lossyScale_;
  }
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 Forward() const { return Rotation() * Vector3::forward(); }
  Vector3 Right() const { return Rotation() * Vector3::right(); }
  Vector3 Up() const { return Rotation() * Vector3::up(); }
  // Turns the object so its forward looks along `forward`.
  void SetForward(const Vector3& forward);

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(Rotation()) * d;
  }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);

  Transform* Parent() const { return parent_; }
  Transform* Root() const;
  // Moves under `parent` (null: to the root of the object's scene). With worldPositionStays the
  // world placement is kept, otherwise the local values are. Refused (logged) when it would make
  // a cycle, or while the hierarchy is being traversed.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& ancestor) const;

  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Null for an index out of range.
  Transform* GetChild(int index) const;
  // A descendant by path of child names, e.g. "Cam/Extra/Offset"; the first match at each step.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Visits this transform and every descendant depth-first, pre-order. The hierarchy must not
  // change during the visit (such a change is refused and logged).
  void ForEachInHierarchy(const std::function<void(Transform&)>& visit);

  // Set when the placement of this transform or an ancestor changes; the reader clears it.
  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) {
    hasChanged_ = changed;
    if (!changed) ++markRound_;
  }

  // A mirror of the scene (the physics world) watches the transforms it mirrors and reads which
  // of them were placed anew (moved, turned, scaled, reparented, or an ancestor was) since it
  // last asked, instead of visiting them all. Watches count: a transform with two colliders is
  // watched twice and stays watched until both let go.
  void Watch() {
    ++watchers_;
    ++markRound_;
  }
  void Unwatch();
  static bool AnyWatchedMoved() { return !movedWatched_.empty(); }
  // Swaps the watched transforms placed anew, each once, into `out` (cleared first).
  static void TakeWatchedMoved(std::vector<Transform*>& out);

  static void Reflect(TypeBuilder<Transform>& t);

  const std::vector<Transform*>& Children() const { return children_; }

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneManager;

  Transform() = default;
  void MarkChanged();
  void RemoveChild(Transform* child);
  // Brings the cached world readings up to date (inline: most readings find them clean).
  void UpdateWorld() const {
    if (worldDirty_) RecomputeWorld();
  }
  void RecomputeWorld() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool hasChanged_ = true;
  int watchers_ = 0;
  bool queued_ = false;  // in movedWatched_

  // Valid while worldDirty_ is false; the inverse while inverseDirty_ is false too.
  mutable Matrix4x4 localToWorld_;
  mutable Matrix4x4 worldToLocal_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldPosition_;
  mutable Vector3 lossyScale_;
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;

  // A change marks the whole subtree below, and bodies moving in a hierarchy (a ragdoll) would
  // mark the same subtrees over and over. So marking stops at a transform already marked in the
  // current round whose world nobody has read since (a reading cleans its ancestors too, so then
  // its subtree is still all marked). The round moves on whenever a mark is taken off without a
  // reading: the moved list handed out, HasChanged cleared, a new watch.
  uint64_t markedRound_ = 0;
  static inline uint64_t markRound_ = 1;

  static inline int traversals_ = 0;
  static inline std::vector<Transform*> movedWatched_;
};

}  // namespace eng
