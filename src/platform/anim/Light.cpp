/*
 * Derives a light's direction from its transform on each call.
 */
#include "anim/Light.h"

#include "engine/Transform.h"

ENG_REGISTER(eng::Light);

namespace eng {

Vector3 Light::Direction() const {
  return GetTransform()->Forward();
}

}  // namespace eng
