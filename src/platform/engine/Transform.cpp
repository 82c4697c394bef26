/*
 * Keeps the transform tree and its world placement, which is computed on demand. Setters store
 * local values, world-space ones after converting into the parent's space, and end in MarkChanged,
 * which dirties the node and its descendants. Matrix readers call UpdateWorld first, and
 * RecomputeWorld brings the parent up to date before combining with it. Watched transforms that
 * move wait in one static queue until TakeWatchedMoved drains it. SetParent also keeps the scene's
 * root list and the scene pointers of the moved objects in step.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

ENG_REGISTER(Transform)

void Transform::Reflect(TypeBuilder<Transform>&) {
  // Placement is part of the object's own record in content ("position", "rotation", "scale").
}

Transform::~Transform() {
  // The queue holds raw pointers, so a transform destroyed while queued has to take itself out.
  if (queued_) std::erase(movedWatched_, this);
}

void Transform::Unwatch() {
  if (watchers_ > 0) --watchers_;
  // When the last watcher leaves, a pending move is dropped too, as nobody waits for it any more.
  if (watchers_ == 0 && queued_) {
    queued_ = false;
    std::erase(movedWatched_, this);
  }
}

void Transform::TakeWatchedMoved(std::vector<Transform*>& out) {
  out.clear();
  // The caller gets the filled buffer and its own becomes the next queue, which is why it is
  // emptied first: stale entries would count as moved.
  std::swap(out, movedWatched_);
  for (Transform* t : out)
    t->queued_ = false;
  // A new round defeats the early return in MarkChanged, so a transform still dirty because nobody
  // read its world placement can be queued again by its next move.
  if (!out.empty()) ++markRound_;
}

void Transform::MarkChanged() {
  // A node that is dirty and marked in this round has already passed the mark to its descendants.
  // Moving a parent ten times with no read in between walks its subtree once.
  if (worldDirty_ && markedRound_ == markRound_) return;
  markedRound_ = markRound_;
  hasChanged_ = true;
  worldDirty_ = true;
  if (watchers_ > 0 && !queued_) {
    queued_ = true;
    movedWatched_.push_back(this);
  }
  for (Transform* c : children_)
    c->MarkChanged();
}

void Transform::RecomputeWorld() const {
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_ == nullptr) {
    localToWorld_ = local;
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  } else {
    // Has to come first: the parent's matrix, rotation and scale are all read below.
    parent_->UpdateWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    // The product's last column is the parent's matrix applied to the local position, summed in
    // the same order: the same bits as multiplying the point again.
    worldPosition_ = localToWorld_.GetPosition();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Multiplied axis by axis, so under a rotated child of an unevenly scaled parent this is an
    // approximation; the matrix holds the exact result, shear included.
    lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
  }
  worldDirty_ = false;
  // The inverse is only flagged here and computed when WorldToLocalMatrix needs it.
  inverseDirty_ = true;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
  UpdateWorld();
  if (inverseDirty_) {
    worldToLocal_ = localToWorld_.Inverse();
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ == nullptr ? position : parent_->InverseTransformPoint(position));
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkChanged();
}

// World rotation is parent times local, so the parent's inverse on the left leaves the local part:
// a target of 90 degrees about y under a parent at 30 gives 60.
void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(parent_ == nullptr ? rotation
                                      : Quaternion::Inverse(parent_->Rotation()) * rotation);
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Rotate multiplies into the stored value again and again; normalizing stops rounding errors
  // from building up until the rotation also scales.
  localRotation_ = rotation.Normalized();
  MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // One change for both, so the hierarchy below is told once (the physics world places every
  // moving body this way each step).
  if (parent_ == nullptr) {
    localPosition_ = position;
    localRotation_ = rotation.Normalized();
  } else {
    localPosition_ = parent_->InverseTransformPoint(position);
    localRotation_ = (Quaternion::Inverse(parent_->Rotation()) * rotation).Normalized();
  }
  MarkChanged();
}

void Transform::SetForward(const Vector3& forward) {
  SetRotation(Quaternion::LookRotation(forward, Vector3::up()));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return LocalToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return WorldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
  return LocalToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return WorldToLocalMatrix().MultiplyVector(v);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 dir = worldPoint - Position();
  // Closer than a millionth of a unit (1e-6 squared) there is no usable direction, so the rotation
  // is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
  LookAt(target.Position(), worldUp);
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulers);
  // The side of the product decides the axes: on the right the turn is about the object's own
  // axes, on the left about the world's.
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * Rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = Quaternion::AngleAxis(angle, axis);
  // The offset from the pivot is turned first, then the object itself by the same angle. Around
  // the origin, 180 degrees about y takes (1, 0, 0) to (-1, 0, 0).
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  SetPosition(Position() +
              (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr)
    t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  GameObject* g = GetGameObject();
  // The count is above zero while ForEachInHierarchy is inside this node, so a visit cannot
  // reparent the node it was handed.
  if (traversals_ > 0) {
    Log::Error("\"{}\" cannot change parent while the hierarchy is being traversed", g->Name());
    return;
  }
  // IsChildOf counts a transform as its own child, so parenting to itself is refused here too.
  // Either case would close a loop that upward walks such as Root never leave.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("\"{}\" cannot become a child of its own descendant \"{}\"", g->Name(),
               parent->GetGameObject()->Name());
    return;
  }
  // Read before parent_ changes; later these would be worked out against the new parent.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();

  if (parent_ != nullptr) {
    parent_->RemoveChild(this);
  } else if (g->scene_ != nullptr) {
    auto& roots = g->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
  }
  parent_ = parent;
  MarkChanged();
  Scene* scene = g->scene_;
  if (parent != nullptr) {
    parent->children_.push_back(this);
    scene = parent->GetGameObject()->scene_;
  } else if (scene != nullptr) {
    scene->roots_.push_back(g);
  }
  // A detached object keeps its scene and joins that scene's roots; the subtree is walked only
  // when the new parent lives in another scene.
  if (scene != g->scene_) {
    ForEachInHierarchy([scene](Transform& t) { t.GetGameObject()->scene_ = scene; });
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = parent == nullptr ? Vector3::one() : parent->LossyScale();
    // A world scale of 6 under a parent scale of 3 gives a local 2. A parent axis of 0 cannot be
    // divided out, so the world value is used as the local one.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale(Vector3(safeDiv(worldScale.x, parentScale.x),
                          safeDiv(worldScale.y, parentScale.y),
                          safeDiv(worldScale.z, parentScale.z)));
  }
  Lifecycle::RefreshActive(g);
  if (g->IsDestroyPending()) Lifecycle::Destroy(g, 0);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Takes one name per slash: "Arm/Hand" finds the child Arm, then Hand below it. The first match
// that is not pending destruction wins and there is no going back, so if the first of two Arms
// lacks a Hand the result is null. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (c->GetGameObject()->Name() == name && !c->GetGameObject()->IsDestroyPending()) {
        next = c;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (parent_ != nullptr) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  const Scene* scene = GetGameObject()->scene_;
  if (scene == nullptr) return 0;
  auto it = std::find(scene->roots_.begin(), scene->roots_.end(), GetGameObject());
  return static_cast<int>(it - scene->roots_.begin());
}

namespace {

// The index counts places after the item has been taken out: moving A to 1 in [A, B, C] gives [B,
// A, C]. Negative indices mean the front, and those past the end are cut to the end.
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}

}  // namespace

void Transform::SetSiblingIndex(int index) {
  if (parent_ != nullptr) {
    MoveTo(parent_->children_, this, index);
  } else if (Scene* scene = GetGameObject()->scene_) {
    MoveTo(scene->roots_, GetGameObject(), index);
  }
}

void Transform::SetAsLastSibling() {
  // Relies on MoveTo cutting an oversized index to the end of the list.
  SetSiblingIndex(1 << 30);
}

void Transform::DetachChildren() {
  // Iterates a copy, since each SetParent removes the child from children_.
  const std::vector<Transform*> children = children_;
  for (Transform* c : children)
    c->SetParent(nullptr, true);
}

// Visits a node before its children. The loop runs over the live child list, so a visit must not
// add or remove children of the nodes on the current path.
void Transform::ForEachInHierarchy(const std::function<void(Transform&)>& visit) {
  ++traversals_;
  visit(*this);
  for (Transform* c : children_)
    c->ForEachInHierarchy(visit);
  --traversals_;
}

}  // namespace eng
