#pragma once

#include <optional>

#include "core/util/OptionalSerializer.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Bounds.h"
#include "math/Vector3.h"
#include "player/IInteractable.h"
#include "tween/Easing.h"

namespace eng {
class Collider;
}  // namespace eng

// A level prop that people use (a door, a barrier): it moves to its second pose, then the
// path-finding grid is brought up to date over the space it left and the space it now takes.
//
// Poses in content: {"position": [x, y, z] (world), "scale": [x, y, z] (local),
// "rotation": [x, y, z] (world, Euler degrees)}; an absent pose is none.
class InteractableObject : public eng::Behaviour, public IInteractable {
  ENG_OBJECT(InteractableObject, eng::Behaviour)

 public:
  struct State {
    eng::Vector3 position;
    eng::Vector3 scale = eng::Vector3::one();
    // Euler degrees.
    eng::Vector3 rotation;

    static void Reflect(eng::TypeBuilder<State>& t) {
      t.Field("position", &State::position)
          .Field("scale", &State::scale)
          .Field("rotation", &State::rotation);
    }
  };

  float animationTime = 1.0f;
  float delay = 0.0f;
  eng::Ease ease = eng::Ease::Linear;
  // Applied when the object is created.
  std::optional<State> initialState;
  // Reached by an interaction.
  std::optional<State> interactState;
  // The object moved; this component's own when unset.
  eng::Ref<eng::Transform> specifiedObject;

  // Moves to the interaction pose (nothing without one) and updates the grid when there.
  void Interact() override;
  // Editor tools: the moved object's pose now becomes the initial or the interaction pose.
  void SaveInitialState();
  void SaveInteractState();

  static void Reflect(eng::TypeBuilder<InteractableObject>& t) {
    t.Field("animationTime", &InteractableObject::animationTime)
        .Field("delay", &InteractableObject::delay)
        .Field("ease", &InteractableObject::ease)
        .Field("initialState", &InteractableObject::initialState)
        .Field("interactState", &InteractableObject::interactState)
        .Field("specifiedObject", &InteractableObject::specifiedObject)
        .Method("Interact", &InteractableObject::Interact);
  }

 protected:
  void Awake() override;
  // The collider's bounds are taken once every component of the object is in the world.
  void Start() override;

 private:
  eng::Transform& Moved() const;
  State PoseNow() const;
  void Apply(const State& state) const;
  void UpdatePath();

  eng::Ref<eng::Collider> _collider;
  eng::Bounds _initialBounds;
};
