#pragma once

#include "engine/Behaviour.h"

namespace eng {
class Transform;
}  // namespace eng

// On the level's directional light: once the player stands at its spot, the light shines the way
// the spot faces, so every spot sees its scene lit alike.
class LightDirection : public eng::Behaviour {
  ENG_OBJECT(LightDirection, eng::Behaviour)

 public:
  // The light's forward becomes the spot's.
  void AlignTo(const eng::Transform* spot);
};
