#pragma once

#include <type_traits>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "math/Vector3.h"
#include "world/Actor.h"
#include "world/BaseBehaviour.h"

// Walks to a place and completes when the path ends (arrived, or no path). T is eng::Transform
// (content: "position": {"ref": "POI/Point_2"}, followed to where it is at the start) or
// eng::Vector3 (content: "position": [x, y, z]). It resets itself on each start, so it repeats in
// a patrol. A transform target that is missing (unset, or gone from the level) sends the actor
// nowhere: it is logged once and the behaviour completes where the actor stands.
template <class T>
class GoTo : public BaseBehaviour {
  ENG_OBJECT_TEMPLATE(GoTo, BaseBehaviour)

  static constexpr bool kTransform = std::is_same_v<T, eng::Transform>;
  static_assert(kTransform || std::is_same_v<T, eng::Vector3>, "a transform or a position");

 public:
  using Target = std::conditional_t<kTransform, eng::Ref<eng::Transform>, eng::Vector3>;

  Target position{};

  void StartNext(Actor& actor) override {
    done = false;
    if (!IsValid()) {
      if (!_warned) eng::Log::Error("GoTo has no target! {}", actor.Name());
      _warned = true;
      done = true;
      return;
    }
    actor.MoveTo(GetPoint());
  }
  void OnPathFinished(Actor&) override { done = true; }
  bool IsCompleted() override { return done; }
  eng::Vector3 GetPoint() override {
    if constexpr (kTransform) {
      const eng::Transform* target = position.Get();
      return target != nullptr ? target->Position() : eng::Vector3::zero();
    } else {
      return position;
    }
  }
  bool IsValid() override {
    if constexpr (kTransform) {
      return static_cast<bool>(position);
    } else {
      return true;
    }
  }
  // The route goes on from the point; a zero point is no place drawn to.
  eng::Vector3 DrawGizmos(const eng::Vector3& lastPosition, const eng::Color& color) override {
    const eng::Vector3 point = GetPoint();
    return point == eng::Vector3::zero() ? lastPosition : DrawLeg(lastPosition, point, color);
  }

  static void Reflect(eng::TypeBuilder<GoTo>& t) { t.Field("position", &GoTo::position); }

 private:
  bool _warned = false;
};

ENG_TYPE_NAME("GoTo<Transform>", GoTo<eng::Transform>)
ENG_TYPE_NAME("GoTo<Vector3>", GoTo<eng::Vector3>)
