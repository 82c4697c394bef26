/*
 * Turns its object to a spot's forward; null changes nothing.
 */
#include "world/LightDirection.h"

#include "engine/Transform.h"

ENG_REGISTER(LightDirection)

void LightDirection::AlignTo(const eng::Transform* spot) {
  if (spot != nullptr) GetTransform()->SetForward(spot->Forward());
}
