#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "math/Vector2.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// The ring of clouds around the player spot: its children are the clouds. At start the ring
// draws its turning speed and scatters the clouds; each frame every cloud faces the target and the
// ring turns about its vertical axis. Ranges are (min, max).
class CloudRandomizer : public eng::Behaviour {
  ENG_OBJECT(CloudRandomizer, eng::Behaviour)

 public:
  // What every cloud faces (the player); the clouds keep their facing while there is none.
  eng::Ref<eng::Transform> targetToLookAt;
  eng::Ref<eng::Transform> PlayerLocation;
  // The ring's children, collected at start.
  std::vector<eng::Ref<eng::GameObject>> clouds;
  // Degrees per second; a range across 0 may turn the ring either way or not at all.
  eng::Vector2 CloudMovementSpeedRandomizer{-2, 4};
  // Each cloud's offset along the ring's z axis.
  eng::Vector2 CloudHeightRandomizer{-2, 4};
  // Each cloud's vertical offset.
  eng::Vector2 CloudDistanceBetweenRandomizer{-2, 4};
  float CloudSpeed = 0;

  // The player has arrived: the clouds face it, and the ring stands where it stands, turned 50
  // degrees further about its vertical axis.
  void FollowPlayer(eng::Transform* player);

  static void Reflect(eng::TypeBuilder<CloudRandomizer>& t) {
    t.Field("targetToLookAt", &CloudRandomizer::targetToLookAt)
        .Field("PlayerLocation", &CloudRandomizer::PlayerLocation)
        .Field("CloudMovementSpeedRandomizer", &CloudRandomizer::CloudMovementSpeedRandomizer)
        .Field("CloudHeightRandomizer", &CloudRandomizer::CloudHeightRandomizer)
        .Field("CloudDistanceBetweenRandomizer", &CloudRandomizer::CloudDistanceBetweenRandomizer);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::Ref<eng::Transform> _transform;
};
