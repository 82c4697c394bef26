/*
 * Moves a prop between stored poses and keeps the path-finding grid in step. Awake applies the
 * initial pose before Start measures the collider, so _initialBounds describes the prop at its
 * starting place. Interact then queues the tweens, and the callback at their end has UpdatePath
 * rescan the old and new space.
 */
#include "world/InteractableObject.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "math/Quaternion.h"
#include "nav/Pathfinder.h"
#include "physics/Collider.h"
#include "tween/Sequence.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(InteractableObject)

eng::Transform& InteractableObject::Moved() const {
  eng::Transform* specified = specifiedObject.Get();
  return specified != nullptr ? *specified : *GetTransform();
}

// Reads the same spaces that Apply writes, so a saved pose can be applied again under the same
// parent.
InteractableObject::State InteractableObject::PoseNow() const {
  const eng::Transform& t = Moved();
  return State{t.Position(), t.LocalScale(), t.EulerAngles()};
}

void InteractableObject::Apply(const State& state) const {
  eng::Transform& t = Moved();
  t.SetLocalScale(state.scale);
  t.SetRotation(eng::Quaternion::Euler(state.rotation));
  t.SetPosition(state.position);
}

void InteractableObject::Awake() {
  if (initialState) Apply(*initialState);
  _collider = GetComponent<eng::Collider>();
}

void InteractableObject::Start() {
  if (_collider) _initialBounds = _collider->WorldBounds();
}

void InteractableObject::Interact() {
  if (!interactState) return;
  eng::Transform& t = Moved();
  const State& to = *interactState;
  eng::Sequence sequence = eng::Tweens::NewSequence();
  // With a delay of 0.5 and an animationTime of 1, the three joined tweens run together from 0.5
  // to 1.5 seconds, and the callback follows.
  sequence.AppendInterval(delay);
  sequence.Append(eng::TransformTweens::Scale(t, to.scale, animationTime).SetEase(ease));
  sequence.Join(eng::TransformTweens::Move(t, to.position, animationTime).SetEase(ease));
  sequence.Join(eng::TransformTweens::Rotate(t, eng::Quaternion::Euler(to.rotation), animationTime)
                    .SetEase(ease));
  // The callback holds a Ref instead of this, so a prop destroyed during the move is skipped.
  eng::Ref<InteractableObject> self(this);
  sequence.AppendCallback([self] {
    if (InteractableObject* object = self.Get()) object->UpdatePath();
  });
  sequence.SetTarget(this);
}

void InteractableObject::UpdatePath() {
  eng::Collider* collider = _collider.Get();
  if (collider == nullptr) return;
  // The collider's bounds are read after the move has reached the physics world, so the space
  // it now takes is scanned as taken and the space it left as free.
  const eng::Bounds now = collider->WorldBounds();
  eng::Pathfinder::UpdateGraphs(now);
  eng::Pathfinder::UpdateGraphs(_initialBounds);
  // Kept as the space to rescan when the prop next moves away.
  _initialBounds = now;
}

void InteractableObject::SaveInitialState() {
  initialState = PoseNow();
}

void InteractableObject::SaveInteractState() {
  interactState = PoseNow();
}
