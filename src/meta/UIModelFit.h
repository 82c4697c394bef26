#pragma once

#include "player/Gun.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// Fits a 3D gun model into a slot of a screen (the upgrades, inventory, chest-room and skin
// screens show the gun they talk about).
class UIModelFit {
 public:
  // Empties `spot` and puts a new instance of the gun's model (the registry's template) there at
  // its origin, on the layer "UI", held still as in a hand; null, with the spot emptied, when the
  // gun has no model.
  static eng::GameObject* PlaceGun(Gun::Type type, eng::Transform* spot);
  // `scaleParent` is scaled so the model's mesh bounds (merged with the origin) fill at most
  // maxSizeX by maxSizeY at `maxScale`, and the model is moved so the bounds' centre sits at the
  // parent's origin at depth `z`. An axis whose bounds are flat does not limit the scale; with no
  // usable axis the scale is left as it is. The model's laser sight, if any, is switched off. A
  // null model changes nothing.
  static void Resize(eng::GameObject* model, eng::Transform* scaleParent, float z, float maxScale,
                     float maxSizeX, float maxSizeY);
};
