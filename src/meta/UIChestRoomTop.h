#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "meta/UIChestRoomNewGun.h"

// The chest room's part of the top canvas, active while the room is: the gun-assembled popup and
// the holder of the key advertisement button.
class UIChestRoomTop : public eng::Behaviour {
  ENG_OBJECT(UIChestRoomTop, eng::Behaviour)

 public:
  eng::Ref<UIChestRoomNewGun> newGunPopup;
  eng::Ref<eng::Transform> button;

  static void Reflect(eng::TypeBuilder<UIChestRoomTop>& t) {
    t.Field("newGunPopup", &UIChestRoomTop::newGunPopup).Field("button", &UIChestRoomTop::button);
  }
};
